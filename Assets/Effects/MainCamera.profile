{
  "ChromaticAberration": { "active": false },
  "LensDistortion": { "active": false },
  "DepthOfField": { "active": false }
}

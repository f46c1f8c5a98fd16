{ "ChromaticAberration": { "active": false } }

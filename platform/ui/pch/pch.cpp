// Compiles the precompiled header of its target; the object itself is never linked.

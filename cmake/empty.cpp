// The one source of the plug-in's module target: a target needs a source of its own, and
// all of the module's code comes from the libraries it links.

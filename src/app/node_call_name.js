// Prepended to the node build of the programs (--pre-js): a program calls
// itself by its file's name, which for node is the script's name without
// ".js", so that build/bin/polyvista.js writes "polyvista" in its usage text
// as the Linux program does.
if (typeof process !== 'undefined' && process.argv.length > 1) {
  Module['thisProgram'] = process.argv[1].replace(/\.js$/, '');
}

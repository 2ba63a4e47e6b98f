'use strict';
// A browser test's command line: --name VALUE, each a path.

const path = require('node:path');

function option(name) {
  const i = process.argv.indexOf(name);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error(`missing ${name}`);
  return path.resolve(process.argv[i + 1]);
}

module.exports = { option };

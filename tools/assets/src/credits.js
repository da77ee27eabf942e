'use strict';
// Lists every icon-set glyph the art used, for CREDITS.md.
const fs = require('fs');
const { used } = require('./lib/svg');
function writeUsed(file) {
  let out = '# Icon-set glyphs used by the generated atlases (written by tools/assets)\n';
  for (const set of Object.keys(used).sort()) {
    out += `\n[${set}]\n` + [...used[set]].sort().join('\n') + '\n';
  }
  fs.writeFileSync(file, out);
}
module.exports = { writeUsed };

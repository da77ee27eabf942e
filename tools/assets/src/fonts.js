'use strict';
// Copies the shipped fonts and their licences from Debian's font packages
// (fonts-comfortaa, fonts-open-sans) into assets/fonts.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const FONTS = [
  { src: '/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf', dst: 'Comfortaa-Bold.ttf' },
  { src: '/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf', dst: 'OpenSans-Regular.ttf' },
  { src: '/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf', dst: 'OpenSans-Bold.ttf' },
];
const LICENCES = [
  { src: '/usr/share/doc/fonts-comfortaa/OFL.txt.gz', dst: 'OFL-Comfortaa.txt', gz: true },
  { src: '/usr/share/doc/fonts-comfortaa/copyright', dst: 'COPYRIGHT-Comfortaa.txt' },
  { src: '/usr/share/doc/fonts-open-sans/copyright', dst: 'LICENSE-OpenSans.txt' },
  { src: '/usr/share/common-licenses/Apache-2.0', dst: 'LICENSE-Apache-2.0.txt' },
];

function install(dir) {
  for (const e of [...FONTS, ...LICENCES]) {
    if (!fs.existsSync(e.src)) {
      throw new Error(`${e.src} is missing: install the Debian packages fonts-comfortaa and fonts-open-sans`);
    }
    let data = fs.readFileSync(e.src);
    if (e.gz) data = zlib.gunzipSync(data);
    fs.writeFileSync(path.join(dir, e.dst), data);
  }
}
const files = (dir) => FONTS.map((e) => path.join(dir, e.dst));
module.exports = { install, files };

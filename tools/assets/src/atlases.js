'use strict';
// The atlases the game loads, in build order.
const creatures = () => require('./art/creatures');
module.exports = [
  { name: 'items', sprites: () => require('./art/items').sprites(), sheet: { cell: 128, cols: 12 } },
  { name: 'hero', sprites: () => require('./art/hero').sprites(), extra: (dirs) => {
      require('./art/hero').writeMounts(dirs.atlases);
      require('./art/heroPreview').write(require('path').join(dirs.sheets, 'hero_equipped.png'));
    }, sheet: { cell: 200, cols: 6 } },
  { name: 'enemies', sprites: () => creatures().enemies(), sheet: { cell: 160, cols: 5 } },
  { name: 'bosses_1', sprites: () => creatures().bosses(0, 5), sheet: { cell: 160, cols: 5 } },
  { name: 'bosses_2', sprites: () => creatures().bosses(5, 10), sheet: { cell: 160, cols: 5 } },
  { name: 'ui', sprites: () => require('./art/ui').sprites(), sheet: { cell: 150, cols: 8 } },
  { name: 'icons', sprites: () => require('./art/icons').sprites(), sheet: { cell: 128, cols: 8 } },
  { name: 'shop', sprites: () => require('./art/shop').sprites(), sheet: { cell: 128, cols: 4 } },
  { name: 'fx', sprites: () => require('./art/fx').sprites(), sheet: { cell: 150, cols: 8 } },
  ...['meadow', 'desert', 'snow', 'volcano'].map((t, k) => ({
    name: `bg_${t}`, sprites: () => require('./art/backgrounds').theme(t, k), sheet: { wrapPreview: true },
  })),
];

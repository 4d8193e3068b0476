// The Node.js runner sees the host's files: the whole file system under /host, the working
// folder as its own, and the folder of the game's typeface (LW_FONT_DIR, DejaVu's by
// default) as /fonts, where the browser build looks for it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/host');
  FS.mount(NODEFS, { root: '/' }, '/host');
  FS.mkdir('/fonts');
  FS.mount(NODEFS, { root: process.env.LW_FONT_DIR || '/usr/share/fonts/truetype/dejavu' }, '/fonts');
  ENV.HOME = '/host' + (process.env.HOME || '/tmp');
  FS.chdir('/host' + process.cwd());
});

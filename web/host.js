'use strict';
// The hosting page of the browser build. It loads the fonts, then the module, tells the
// module which server served the page, answers the functions the client calls on its host
// (opening an address, the room subscription, the host video), and hands a picture the
// player chooses back to the client. `window.bingoPage` keeps what happened, for tests.
(function () {
  const MAX_PICTURE_BYTES = 5 * 1024 * 1024;
  const PNG_PREFIX = 'data:image/png;base64,';
  const status = document.getElementById('status');
  const note = document.getElementById('bar-note');
  const params = new URLSearchParams(window.location.search);
  const page = { calls: [], startedAt: performance.now(), firstFrameMs: null, error: null, pictures: 0 };
  window.bingoPage = page;

  const record = (name, args) => {
    page.calls.push({ name, args });
    console.info(`host page: ${name}(${args.map((a) => JSON.stringify(a)).join(', ')})`);
  };

  // Addresses open in a new tab, and only the web's own schemes.
  window.requestUrlOpen = (url) => {
    record('requestUrlOpen', [url]);
    let parsed;
    try {
      parsed = new URL(String(url));
    } catch {
      return;
    }
    if (parsed.protocol === 'https:' || parsed.protocol === 'http:') window.open(parsed.href, '_blank', 'noopener');
  };
  window.subscribeRoom = (playerId, gameId, gameType) => record('subscribeRoom', [playerId, gameId, gameType]);
  // This page has no video service: the host icon stays in the dealer area.
  window.requestAgoraHostVideoOpen = (playerId, gameId, gameType, mute) =>
    record('requestAgoraHostVideoOpen', [playerId, gameId, gameType, mute]);
  window.closeAgoraHostVideo = (playerId, gameId, gameType) => record('closeAgoraHostVideo', [playerId, gameId, gameType]);
  window.hideAgoraFrame = (hideFrame) => record('hideAgoraFrame', [hideFrame]);
  window.muteAgoraAudioStreams = (mute) => record('muteAgoraAudioStreams', [mute]);

  // The picture goes to the client as the base64 text of the PNG, without its data prefix.
  function sendPicture(dataUrl) {
    if (typeof dataUrl !== 'string' || !dataUrl.startsWith(PNG_PREFIX)) {
      note.textContent = 'Choose a PNG picture.';
      return false;
    }
    const base64 = dataUrl.slice(PNG_PREFIX.length);
    if (!window.Module || !Module.calledRun) {
      note.textContent = 'The game is still loading.';
      return false;
    }
    Module.ccall('bingo_receive_profile_base64', null, ['string'], [base64]);
    page.pictures += 1;
    note.textContent = '';
    return true;
  }
  window.bingoSendPicture = sendPicture;

  const chooser = document.getElementById('picture-file');
  window.bingoChoosePicture = () => chooser.click();
  document.getElementById('choose-picture').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => {
    const file = chooser.files && chooser.files[0];
    chooser.value = '';
    if (!file) return;
    if (file.size > MAX_PICTURE_BYTES) {
      note.textContent = 'That picture is larger than 5 MB.';
      return;
    }
    const reader = new FileReader();
    reader.onload = () => sendPicture(reader.result);
    reader.onerror = () => { note.textContent = 'The picture could not be read.'; };
    reader.readAsDataURL(file);
  });

  function fail(message) {
    page.error = message;
    status.textContent = `The game could not start: ${message}`;
  }

  // The server that served the page, unless the address names another (?server=...); the
  // client checks it as any typed address (https, or http to a loopback host).
  const server = params.get('server') || window.location.origin;
  window.Module = {
    bingo: { server, log: params.get('log') === '1' ? '1' : '', autoplay: params.get('autoplay') === '1' ? '1' : '', config: '' },
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    bingoStarted: (ok, message) => {
      if (!ok) return fail(message);
      page.firstFrameMs = performance.now() - page.startedAt;
      status.textContent = '';
    },
    onAbort: (what) => fail(String(what)),
  };

  async function loadFonts() {
    const faces = [
      new FontFace('BingoSans', 'url(fonts/DejaVuSans.ttf)', { weight: 'normal' }),
      new FontFace('BingoSans', 'url(fonts/DejaVuSans-Bold.ttf)', { weight: 'bold' }),
    ];
    for (const face of faces) document.fonts.add(await face.load());
  }

  // An optional config.json beside the page holds the same keys as the desktop's file.
  async function loadConfig() {
    const res = await fetch('config.json', { cache: 'no-store' });
    if (res.ok) Module.bingo.config = await res.text();
  }

  Promise.all([loadFonts(), loadConfig().catch(() => {})]).then(() => {
    const script = document.createElement('script');
    script.src = 'bingo.js';
    script.onerror = () => fail('bingo.js could not be loaded');
    document.body.appendChild(script);
  }, (err) => fail(`the fonts could not be loaded (${err && err.message})`));
})();

// The page around the program: it checks what the browser offers, loads the
// files with a progress bar, starts the sound on its start screen, shows the
// picture, takes keys, the pointer and touches, and shows every failure and
// the program's end in Hebrew.
'use strict';
(() => {
  const files = window.anatomyFiles;  // the build's file names (named by content) and sizes
  const $ = (id) => document.getElementById(id);
  const screenBox = $('app');
  const canvas = $('canvas');
  const status = $('status');
  const panel = $('panel');
  const card = $('card');
  const ctx = canvas.getContext('2d');

  // The page's own screens: a message, what to do, a progress bar, buttons.
  function showPanel({what, help = '', progress = null, buttons = [], error = false}) {
    panel.hidden = false;
    card.classList.toggle('error', error);
    $('what').textContent = what;
    $('help').textContent = help;
    $('progress').hidden = progress === null;
    if (progress !== null) $('progress').firstElementChild.style.width = `${Math.round(progress * 100)}%`;
    const box = $('buttons');
    box.replaceChildren();
    for (const [label, action] of buttons) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', (e) => {
        e.stopPropagation();
        action();
      });
      box.append(b);
    }
    if (box.firstChild) box.firstChild.focus();
  }
  const hidePanel = () => {
    panel.hidden = true;
    canvas.focus();
  };
  let failed = false;
  function fail(what, help) {
    failed = true;
    showPanel({what, help, error: true, buttons: [['לטעון את הדף מחדש', () => location.reload()]]});
    setStatus('');
  }
  const kReloadHelp = 'ודאו שכל הקבצים של הדף נמצאים בתיקייה שלו בשרת, ואז טענו את הדף מחדש.';
  const keysHelp = () => (touch ? 'הקישו על המקשים שמתחת לתמונה; החלקה למעלה או למטה מזיזה את הסמן.'
                                : 'מקשים: ספרות, חצים, {Enter} ו־{Esc}. לחיצה על התמונה נותנת לתוכנה את העכבר.');
  // A key's name, in braces in the text, stands isolated as a key of its own,
  // so that the Hebrew around it keeps its right-to-left order.
  function setStatus(text) {
    status.replaceChildren(...text.split(/\{([^}]*)\}/).map((part, i) => {
      if (i % 2 === 0) return part;
      const k = document.createElement('kbd');
      k.textContent = part;
      return k;
    }));
  }

  // The picture as the PC shows it, then enlarged by whole multiples.
  const source = document.createElement('canvas');
  source.width = 320;
  source.height = 200;
  const sourceCtx = source.getContext('2d');
  const image = sourceCtx.createImageData(320, 200);
  const imageWords = new Uint32Array(image.data.buffer);
  const scaled = document.createElement('canvas');
  const scaledCtx = scaled.getContext('2d');
  let hasPicture = false;
  let ready = false;  // the runtime has started
  let started = false;  // from the start screen
  let running = false;  // the program runs
  let restart = null;  // wakes the program's host for another run

  function draw() {
    const w = Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
    const h = Math.max(1, Math.round(canvas.clientHeight * devicePixelRatio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, w, h);
    if (!hasPicture || !ready) return;
    const [x, y, fw, fh, sw, sh] = frameLayout(w, h);
    if (scaled.width !== sw || scaled.height !== sh) {
      scaled.width = sw;
      scaled.height = sh;
    }
    scaledCtx.imageSmoothingEnabled = false;
    scaledCtx.drawImage(source, 0, 0, sw, sh);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(scaled, x, y, fw, fh);
  }
  function frameLayout(w, h) {
    const out = Module._malloc(24);
    Module._web_frame_layout(w, h, out);
    const v = Array.from(Module.HEAP32.subarray(out >> 2, (out >> 2) + 6));
    Module._free(out);
    return v;
  }

  // Sound: an audio worklet, started on the start screen. While the program
  // is silent nothing is posted, and after a while the context is suspended.
  const kQuietAfter = 4800;  // silent samples before the worklet is told the program went quiet
  const kSuspendAfter = 96000;  // and before the context is suspended
  // At the program's own rate. The 'playback' hint would cost a third less
  // of the browser's audio service, but a sound would reach the speaker about
  // 85 ms after it is handed over instead of 42: too late for a key's click,
  // and the first note after a rest then came up to 150 ms late on a busy
  // machine.
  const kAudioOptions = {sampleRate: 48000, latencyHint: 'interactive'};
  let audio = null;
  let audioNode = null;
  let pending = new Float32Array(8192);
  let pendingCount = 0;
  let samplesPosted = 0;  // handed to the worklet
  let audioKeep = 9600;  // the most the worklet keeps queued
  let audioCounts = {played: 0, dropped: 0, sounding: 0, missing: 0};  // as the worklet last told them
  let quietRun = 0;
  let quiet = false;
  let suspended = false;  // by the page, for the silence
  // The first sound after each rest: from its posting to the worklet playing
  // it, and whether the context was suspended for the rest.
  const onsets = [];
  let onsetPushed = null;
  let onsetSuspended = false;
  function startAudio() {
    if (audio !== null) return Promise.resolve();
    try {
      audio = new AudioContext(kAudioOptions);
    } catch (e) {
      console.warn('anatomy: no sound', e);
      audio = false;
      return Promise.resolve();
    }
    return audio.audioWorklet.addModule(files.worklet).then(() => {
      audioNode = new AudioWorkletNode(audio, 'anatomy-output', {outputChannelCount: [1]});
      audioNode.port.onmessage = (e) => {
        if (!e.data.onset) audioCounts = e.data;
        else if (onsetPushed !== null) {
          onsets.push({ms: performance.now() - onsetPushed, suspended: onsetSuspended, dropped: audioCounts.dropped});
          if (onsets.length > 64) onsets.shift();
          onsetPushed = null;
        }
      };
      audioNode.connect(audio.destination);
      if (audio.state === 'running') return undefined;
      // Some browsers let the context run only after a gesture of their liking:
      // resume() then stays pending, and the context may start later on its own.
      return new Promise((resolve, reject) => {
        audio.addEventListener('statechange', () => {
          if (audio && audio.state === 'running') resolve();
        });
        audio.resume().then(resolve, reject);
      });
    }).catch((e) => {
      console.warn('anatomy: no sound', e);
      audioNode = null;
    });
  }
  // The pupil goes on without sound: nothing is computed or posted.
  function stopAudio() {
    if (audioNode) audioNode.disconnect();
    audioNode = null;
    if (audio) audio.close().catch(() => {});
    audio = false;
  }
  function flushAudio() {
    if (!pendingCount) return;
    const chunk = pending.slice(0, pendingCount);
    samplesPosted += chunk.length;
    audioNode.port.postMessage({samples: chunk, keep: audioKeep}, [chunk.buffer]);
    pendingCount = 0;
  }
  function pushAudio(samples, keep) {
    audioKeep = keep;
    if (samples.every((v) => v === 0)) {
      quietRun += samples.length;
      if (quietRun > kQuietAfter) {
        if (!quiet) {
          flushAudio();
          audioNode.port.postMessage({quiet: true});
          quiet = true;
        }
        if (quietRun > kSuspendAfter && !suspended && audio.state === 'running') {
          suspended = true;
          audio.suspend();
        }
        return;
      }
    } else {
      if (quiet) {
        onsetPushed = performance.now();
        onsetSuspended = suspended;
      }
      quietRun = 0;
      quiet = false;
      if (suspended) {
        suspended = false;
        audio.resume();
      }
    }
    for (let i = 0; i < samples.length; ++i) {
      if (pendingCount === pending.length) flushAudio();
      pending[pendingCount++] = samples[i] / 32768;
    }
  }

  // Input, taken by the program at its next poll; a waiting program is woken.
  const events = [];
  let wake = null;
  const wakeChannel = new MessageChannel();
  function wakeProgram() {
    const w = wake;
    wake = null;
    if (w) w();
  }
  wakeChannel.port1.onmessage = wakeProgram;
  let waitTimer = 0;
  function wakeNow() {
    if (!wake) return;
    clearTimeout(waitTimer);
    wakeChannel.port2.postMessage(0);
  }
  function pushEvent(e) {
    events.push(e);
    wakeNow();
  }
  const typeCode = (code, mods = 0) => pushEvent({kind: 1, a: mods, code});
  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
           (e.getModifierState('CapsLock') ? 8 : 0) | (e.getModifierState('NumLock') ? 16 : 0);
  }
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else screenBox.requestFullscreen().catch((e) => console.warn('anatomy: no full screen', e));
    canvas.focus();
  }

  // The pointer: taken by a click on the picture, given back with kReleaseKey
  // (which the program does not use). The browser gives it back on Esc too;
  // that Esc still goes to the program.
  const kReleaseKey = 'F9';
  const locked = () => document.pointerLockElement === canvas;
  let releasing = false;
  let lastEsc = -1e9;
  let escTimer = 0;
  function pointerStatus() {
    if (!running) return;
    setStatus(locked() ? `העכבר בידי התוכנה; {${kReleaseKey}} משחרר אותו.` : keysHelp());
  }
  window.addEventListener('keydown', (e) => {
    if (!running) return;
    if ((e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (e.code === kReleaseKey && locked()) {
      e.preventDefault();
      releasing = true;
      document.exitPointerLock();
      return;
    }
    // The browser keeps its own keys: F11, F12 and those with the Meta key.
    if (e.metaKey || e.code === 'F11' || e.code === 'F12') return;
    if (!e.ctrlKey || e.code === 'Pause' || e.code === 'Cancel') e.preventDefault();
    if ((e.code === 'Pause' || e.code === 'Cancel') && e.repeat) return;
    if (e.code === 'Escape') {
      lastEsc = performance.now();
      if (escTimer) {  // the Esc that gave the pointer back came after all
        clearTimeout(escTimer);
        escTimer = 0;
      }
    }
    typeCode(e.code, modifiers(e));
  });
  canvas.addEventListener('mousedown', (e) => {
    if (!running || e.sourceCapabilities?.firesTouchEvents) return;
    canvas.focus();
    if (!locked()) {
      canvas.requestPointerLock();
      return;
    }
    pushEvent({kind: 3, a: e.button, b: 1});
  });
  window.addEventListener('mouseup', (e) => { if (locked()) pushEvent({kind: 3, a: e.button, b: 0}); });
  window.addEventListener('mousemove', (e) => {
    if (locked() && (e.movementX || e.movementY)) pushEvent({kind: 2, a: e.movementX, b: e.movementY});
  });
  document.addEventListener('pointerlockchange', () => {
    pushEvent({kind: 4, a: locked() ? 1 : 0});
    // Given back by the browser, not by the release key: the pupil pressed Esc.
    if (!locked() && !releasing && running && performance.now() - lastEsc > 200) {
      escTimer = setTimeout(() => {
        escTimer = 0;
        if (document.hasFocus()) typeCode('Escape');
      }, 150);
    }
    releasing = false;
    pointerStatus();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  $('fullscreen').addEventListener('click', toggleFullScreen);
  new ResizeObserver(draw).observe(canvas);

  // Touch: on-screen keys typed as the keyboard types them; on the picture a
  // swipe moves the pointer up and down and a tap is a click.
  let touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  function useTouch() {
    touch = true;
    document.body.classList.add('touch');
    pointerStatus();
  }
  if (touch) useTouch();
  for (const b of document.querySelectorAll('#keys button')) {
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      b.classList.add('on');
      if (running) typeCode(b.dataset.code);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) {
      b.addEventListener(end, () => b.classList.remove('on'));
    }
  }
  const kUnitsPerRow = 18;
  let swipe = null;
  canvas.addEventListener('touchstart', (e) => {
    if (!touch) useTouch();
    e.preventDefault();
    const t = e.changedTouches[0];
    swipe = {id: t.identifier, y: t.clientY, moved: 0, rest: 0};
  }, {passive: false});
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    const t = [...e.changedTouches].find((c) => swipe && c.identifier === swipe.id);
    if (!t || !running) return;
    // The marker follows the finger: the chooser moves a line (8 picture rows)
    // for about 144 of the host's motion units.
    const pictureHeight = frameLayout(canvas.width, canvas.height)[3] / devicePixelRatio;
    const dy = (t.clientY - swipe.y) * 200 / Math.max(1, pictureHeight) * kUnitsPerRow + swipe.rest;
    const whole = Math.trunc(dy);
    swipe.rest = dy - whole;
    swipe.moved += Math.abs(t.clientY - swipe.y);
    swipe.y = t.clientY;
    if (whole) pushEvent({kind: 2, a: 0, b: whole});
  }, {passive: false});
  canvas.addEventListener('touchend', (e) => {
    e.preventDefault();
    if (swipe && swipe.moved < 8 && running) {
      pushEvent({kind: 3, a: 0, b: 1});
      pushEvent({kind: 3, a: 0, b: 0});
    }
    swipe = null;
  }, {passive: false});

  // The user's files back into the browser's storage, one write at a time,
  // and only when they may have changed since the last.
  let syncing = false;
  let syncAgain = false;
  function writeBack() {
    syncing = true;
    FS.syncfs(false, (error) => {
      if (error) console.warn('anatomy: the settings could not be saved', error);
      syncing = false;
      if (syncAgain) {
        syncAgain = false;
        writeBack();
      }
    });
  }
  function syncStorage() {
    if (!Module.takeFilesChanged()) return;
    if (syncing) syncAgain = true;
    else writeBack();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && ready) syncStorage();
  });

  // The start screen: a tap or a key starts the sound, then the program. When
  // the sound has not started after kAudioStartWait, the page says so and
  // offers to try again (a new gesture) or to go on without sound.
  const kAudioStartWait = 3000;
  function startProgram() {
    if (running || failed) return;
    running = true;
    started = true;
    let begun = false;
    const begin = () => {
      if (begun) return;
      begun = true;
      clearTimeout(stall);
      hidePanel();
      pointerStatus();
      if (restart) {
        const r = restart;
        restart = null;
        r();
      } else {
        Module.callMain([]);
      }
    };
    const stall = setTimeout(() => {
      if (begun) return;
      showPanel({
        what: 'הדפדפן לא הפעיל את הקול.',
        help: 'אפשר לנסות שוב, או להמשיך בלי מוזיקה ובלי קול.',
        error: true,
        buttons: [
          ['לנסות שוב', () => {
            if (audio) audio.resume().catch(() => {});
          }],
          ['להמשיך בלי קול', () => {
            stopAudio();
            begin();
          }],
        ],
      });
    }, kAudioStartWait);
    showPanel({what: 'מפעילים את הקול…'});
    startAudio().then(begin);
  }
  function showStart() {
    const noSound = !window.AudioWorkletNode;
    showPanel({
      what: noSound ? 'הדפדפן הזה אינו מנגן את הקול של התוכנה (אין בו AudioWorklet).'
                    : 'לתוכנה יש מוזיקה וקול: הפעילו את הרמקולים או את האוזניות.',
      help: noSound ? 'אפשר להמשיך בלי קול, או לפתוח את הדף בדפדפן עדכני.'
                    : 'להתחלה הקישו על הכפתור או לחצו על מקש כלשהו.',
      error: noSound,
      buttons: [[noSound ? 'להמשיך בלי קול' : 'להתחלה', startProgram]],
    });
    setStatus('');
  }
  window.addEventListener('keydown', (e) => {
    if (ready && !started && !failed && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      startProgram();
    }
  });

  // What the page needs, checked before anything is loaded.
  function check() {
    if (location.protocol === 'file:') {
      return ['הדף נפתח מקובץ במחשב (file://), ומשם הדפדפן אינו מריץ את התוכנה.',
              'יש לפתוח אותו דרך שרת: בתיקייה של הדף הריצו python3 -m http.server 8000 ופתחו את http://127.0.0.1:8000/'];
    }
    if (typeof WebAssembly !== 'object') {
      return ['הדפדפן הזה אינו מריץ WebAssembly, ובלעדיו התוכנה אינה פועלת.', 'פתחו את הדף בדפדפן עדכני.'];
    }
    if (!window.indexedDB) return ['הדפדפן אינו שומר את ההגדרות של הדף (אין בו IndexedDB).', 'פתחו את הדף בחלון רגיל של דפדפן עדכני.'];
    return null;
  }

  // Every file with its progress; resolves with the files' bytes.
  function load() {
    const names = [files.wasm, files.data, files.js];
    const loaded = names.map(() => 0);
    const total = names.reduce((sum, n) => sum + files.sizes[n], 0);
    const show = () => {
      if (failed) return;
      const done = loaded.reduce((a, b) => a + b, 0);
      const mb = (n) => (n / 1048576).toFixed(1);
      showPanel({what: `טוענים את התוכנה: ${mb(done)} מתוך ${mb(total)} מגה־בייט`, progress: done / total});
    };
    show();
    return Promise.all(names.map((name, i) => fetch(name).then((response) => {
      if (!response.ok) throw {name, status: response.status};
      const reader = response.body.getReader();
      const parts = [];
      const next = () => reader.read().then(({done, value}) => {
        if (done) return new Blob(parts).arrayBuffer();
        parts.push(value);
        loaded[i] += value.length;
        show();
        return next();
      });
      return next();
    }, () => {
      throw {name, status: 0};
    })));
  }

  // The program's side (web_library.js).
  window.Module = {
    canvas,
    noInitialRun: true,
    page: {
      events,
      wait(ms, wakeUp) {
        if (audioNode) flushAudio();
        wake = wakeUp;
        if (events.length || ms <= 0) wakeChannel.port2.postMessage(0);
        else waitTimer = setTimeout(wakeProgram, ms);
      },
      waitRestart(wakeUp) { restart = wakeUp; },
      present(words) {
        // 0xAARRGGBB words into the canvas's R, G, B, A bytes.
        for (let i = 0; i < words.length; ++i) {
          const v = words[i];
          imageWords[i] = (v & 0xFF00FF00) | ((v >>> 16) & 0xFF) | ((v & 0xFF) << 16);
        }
        sourceCtx.putImageData(image, 0, 0);
        hasPicture = true;
        draw();
      },
      audioRunning: () => !!audioNode,
      pushAudio,
      syncStorage,
      ended(code) {
        running = false;
        syncStorage();
        if (document.pointerLockElement) document.exitPointerLock();
        showPanel({
          what: code === 0 ? 'התוכנה הסתיימה.' : `התוכנה הסתיימה בשגיאה (${code}).`,
          help: 'אפשר להתחיל אותה שוב מההתחלה.',
          buttons: [['להתחיל מחדש', startProgram]],
        });
        setStatus('');
        document.title = 'תבנית חי (הסתיימה)';
      },
      // For tests: the picture shown (320 x 200 RGBA bytes, base64), the state of the sound.
      frame: () => {
        let s = '';
        const bytes = new Uint8Array(image.data.buffer);
        for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(s);
      },
      audioState: () => (audio ? audio.state : 'none') + (audioNode ? ' worklet' : ''),
      audioSamples: () => samplesPosted,
      audioCounts: () => audioCounts,
      audioOnsets: () => onsets,
      audioOptions: () => kAudioOptions,
      audioLatencyMs: () => (audio ? 1000 * (audio.baseLatency + (audio.outputLatency || 0)) : 0),
      running: () => running,
    },
    setStatus() {},
    onRuntimeInitialized() {
      ready = true;
      showStart();
    },
    onAbort(what) {
      running = false;
      fail('התוכנה נעצרה בשל שגיאה.', `טענו את הדף מחדש. (${what})`);
    },
  };

  setStatus('');
  const problem = check();
  if (problem) {
    fail(...problem);
    return;
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('anatomy: no offline copy', e));
  }
  load().then(([wasm, data, js]) => {
    Module.wasmBinary = wasm;
    Module.getPreloadedPackage = () => data;
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([js], {type: 'text/javascript'}));
    script.onerror = () => fail(`הקובץ ${files.js} לא נטען.`, kReloadHelp);
    document.body.append(script);
  }, (e) => {
    if (e instanceof Error) throw e;
    fail(e.status ? `הקובץ ${e.name} לא נמצא בשרת (שגיאה ${e.status}).` : `אין חיבור לשרת: הקובץ ${e.name} לא נטען.`,
         e.status ? kReloadHelp : 'בדקו את החיבור לרשת וטענו את הדף מחדש.');
  });
})();

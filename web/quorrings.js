// The web player's page: it loads the module (the program's own engine,
// palette, presenter and LZH coder, compiled to WebAssembly), sizes the
// canvas to the window in device pixels, drives the frames as the module
// says, and forwards the keys, the mouse, the buttons and dropped files.
// The module decides everything else; this script only waits and copies.
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const element = (id) => document.getElementById(id);

  // What tests and measurements read.
  const status = {
    state: 'loading',       // then 'playing', 'computed' or 'failed'
    first_frame_ms: null,   // from the start of loading to the first picture on the canvas
    compute_ms: null,       // a computed link's frames
    frames_run: 0,
    frames_shown: 0,
    running_name: '',
  };
  window.quorrings = status;

  let module = null;
  let image = null;               // ImageData over the module's pixels
  let refresh_ms = 1000 / 60;     // measured from the animation frames
  const refresh_samples = [];
  let last_animation_frame = null;
  let frame_requested = false;
  let frame_timer = null;
  let frames_unshown = 0;
  let event_frame = false;        // paused in the mouse mode: one frame for an event
  let size_changed = false;
  let starts_seen = -1;
  let name_timer = null;
  let bar_timer = null;

  // ---- The module ---------------------------------------------------------

  function with_text(text, call) {
    const size = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(size);
    module.stringToUTF8(text, pointer, size);
    try {
      return call(pointer);
    } finally {
      module._free(pointer);
    }
  }

  function text_of(pointer) {
    return pointer ? module.UTF8ToString(pointer) : '';
  }

  function show_messages() {
    for (let pointer = module._player_take_message(); pointer; pointer = module._player_take_message())
      show_message(text_of(pointer));
  }

  function show_message(text) {
    const box = document.createElement('div');
    box.className = 'message';
    const words = document.createElement('span');
    words.textContent = text.replace(/\r\n?/g, '\n');
    const close = document.createElement('button');
    close.textContent = 'OK';
    close.addEventListener('click', () => box.remove());
    box.append(words, close);
    element('messages').append(box);
  }

  // ---- Pictures -----------------------------------------------------------

  function device_size() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * ratio)), Math.max(1, Math.round(window.innerHeight * ratio))];
  }

  function follow_size() {
    size_changed = false;
    const [width, height] = device_size();
    if (width === canvas.width && height === canvas.height) return;
    canvas.width = width;
    canvas.height = height;
    module._player_resize(width, height);
    image = null;
    frames_unshown = 1;
  }

  // The module's memory may have grown since: the view is made anew then.
  function pixels_image(pointer, width, height) {
    if (!image || image.data.buffer !== module.HEAPU8.buffer || image.width !== width || image.height !== height)
      image = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4), width, height);
    return image;
  }

  function show_picture() {
    const area = module._player_present() >> 2;
    const heap = module.HEAP32;
    const left = heap[area], top = heap[area + 1], right = heap[area + 2], bottom = heap[area + 3];
    frames_unshown = 0;
    if (left >= right || top >= bottom) return;
    const picture = pixels_image(module._player_pixels(), canvas.width, canvas.height);
    context.putImageData(picture, 0, 0, left, top, right - left, bottom - top);
    status.frames_shown += 1;
    if (status.first_frame_ms === null) status.first_frame_ms = performance.now();
  }

  // ---- Frames -------------------------------------------------------------

  function request_frame() {
    if (frame_requested || document.hidden || status.state !== 'playing') return;
    frame_requested = true;
    requestAnimationFrame(on_animation_frame);
  }

  function measure_refresh(time) {
    if (last_animation_frame !== null && refresh_samples.length < 31) {
      refresh_samples.push(time - last_animation_frame);
      if (refresh_samples.length === 31) {
        const median = refresh_samples.slice().sort((a, b) => a - b)[15];
        if (median > 2 && median < 100) {
          refresh_ms = median;
          module._player_set_refresh_rate(1000 / median);
        }
      }
    }
    last_animation_frame = time;
  }

  function run_frame() {
    module._player_run_frame();
    status.frames_run += 1;
    frames_unshown += 1;
    const starts = module._player_setting_starts();
    if (starts !== starts_seen) setting_started(false);
    show_messages();
  }

  // Each display refresh shows the latest frame. Unless the setting fixes
  // its speed, the frame itself runs here, one a refresh.
  function on_animation_frame(time) {
    frame_requested = false;
    if (document.hidden) return;
    measure_refresh(time);
    if (size_changed) follow_size();
    const waiting = module._player_waits_for_events() !== 0;
    if (waiting) {
      if (event_frame) run_frame();
      event_frame = false;
    } else if (!module._player_fixed_speed() && module._player_seconds_until_frame() * 1000 < refresh_ms / 2) {
      run_frame();
    }
    if (frames_unshown > 0) show_picture();
    // Paused in the mouse mode, the page rests until an event comes.
    if (!waiting) request_frame();
    arm_frame_timer();
  }

  // A setting that fixes its speed runs each frame at its slot, between
  // refreshes when it runs faster than the display.
  function arm_frame_timer() {
    if (frame_timer !== null || document.hidden || status.state !== 'playing') return;
    if (!module._player_fixed_speed() || module._player_waits_for_events()) return;
    frame_timer = setTimeout(on_frame_timer, module._player_seconds_until_frame() * 1000);
  }

  function on_frame_timer() {
    frame_timer = null;
    if (document.hidden || !module._player_fixed_speed()) return;
    if (module._player_seconds_until_frame() <= 0.001) run_frame();
    arm_frame_timer();
  }

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      clearTimeout(frame_timer);
      frame_timer = null;
    } else {
      last_animation_frame = null;
      request_frame();
    }
  });

  // ---- The library and the running setting --------------------------------

  function fill_picker() {
    const picker = element('picker');
    picker.replaceChildren();
    const count = module._player_setting_count();
    for (let row = 0; row < count; ++row) {
      const option = document.createElement('option');
      option.value = String(row);
      option.textContent = picker_caption(row);
      picker.append(option);
    }
    const outside = document.createElement('option');
    outside.value = '-1';
    outside.hidden = true;
    picker.append(outside);
  }

  function picker_caption(row) {
    return text_of(module._player_setting_name(row)) + (module._player_setting_tagged(row) ? '  \u2605 tagged' : '');
  }

  // A setting started: the picker, the title and the pause button follow.
  function setting_started(by_user) {
    starts_seen = module._player_setting_starts();
    const row = module._player_running_row();
    const picker = element('picker');
    if (row < 0) {
      const outside = picker.options[picker.options.length - 1];
      outside.textContent = text_of(module._player_running_name()) + ' (from the link)';
      outside.hidden = false;
    }
    picker.value = String(row);
    status.running_name = text_of(module._player_running_name());
    document.title = 'Quorrings \u2014 ' + status.running_name;
    element('pause').textContent = module._player_paused() ? 'Resume' : 'Pause';
    frames_unshown = 1;
    if (by_user) show_name();
    request_frame();
  }

  function user_start(action) {
    action();
    show_messages();
    if (module._player_setting_starts() !== starts_seen) setting_started(true);
  }

  function show_name() {
    const name = element('name');
    name.textContent = status.running_name;
    name.hidden = false;
    clearTimeout(name_timer);
    name_timer = setTimeout(() => { name.hidden = true; }, 3000);
  }

  function toggle_pause() {
    module._player_toggle_pause();
    element('pause').textContent = module._player_paused() ? 'Resume' : 'Pause';
    request_frame();
  }

  function toggle_tag() {
    module._player_toggle_tag();
    const row = module._player_running_row();
    if (row >= 0) element('picker').options[row].textContent = picker_caption(row);
    show_name();
  }

  function open_library(file) {
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const pointer = module._malloc(Math.max(1, bytes.length));
      module.HEAPU8.set(bytes, pointer);
      const opened = with_text(file.name, (name) => module._player_open_library(name, pointer, bytes.length));
      module._free(pointer);
      show_messages();
      if (opened) {
        fill_picker();
        setting_started(true);
      }
    }, (error) => show_message(file.name + ': cannot be read (' + error.message + ')'));
  }

  function share() {
    const fragment = text_of(module._player_share(element('share-seed').checked ? 1 : 0));
    show_messages();
    if (!fragment) return;
    const link = location.origin + location.pathname + fragment;
    element('share-link').value = link;
    element('share-panel').hidden = false;
    element('share-link').select();
    const said = element('share-said');
    said.textContent = 'The link plays \u201c' + status.running_name + '\u201d:';
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(link).then(() => { said.textContent = 'Copied: a link that plays \u201c' + status.running_name + '\u201d.'; },
                                               () => {});
  }

  function copy_name() {
    if (navigator.clipboard && window.isSecureContext) navigator.clipboard.writeText(status.running_name).catch(() => {});
    show_name();
  }

  function toggle_full_screen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  // ---- The bar, the dialogs and the keys ----------------------------------

  function wake_bar() {
    const bar = element('bar');
    bar.classList.remove('idle');
    clearTimeout(bar_timer);
    bar_timer = setTimeout(() => {
      if (!bar.matches(':hover') && !bar.contains(document.activeElement)) bar.classList.add('idle');
      else wake_bar();
    }, 3000);
  }

  function open_picker() {
    wake_bar();
    const picker = element('picker');
    picker.focus();
    try {
      picker.showPicker();
    } catch (error) {
      // Not every browser opens a list from a script; the focus is enough.
    }
  }

  function show_options() {
    element('run-mode').checked = module._player_cycling() !== 0;
    element('cycle-tagged').checked = module._player_cycle_tagged() !== 0;
    element('cycle-all').checked = module._player_cycle_tagged() === 0;
    element('min-time').value = module._player_min_seconds();
    element('max-time').value = module._player_max_seconds();
    element('options').hidden = false;
  }

  function apply_options(event) {
    event.preventDefault();
    const whole = (id) => {
      const value = Number(element(id).value);
      return Number.isInteger(value) ? value : 0;
    };
    const applied = module._player_set_cycling(element('run-mode').checked ? 1 : 0,
                                               element('cycle-tagged').checked ? 1 : 0,
                                               whole('min-time'), whole('max-time'));
    show_messages();
    if (applied) element('options').hidden = true;
  }

  const dialogs = ['options', 'help', 'share-panel'];

  function close_dialog() {
    const open = dialogs.filter((id) => !element(id).hidden);
    open.forEach((id) => { element(id).hidden = true; });
    return open.length > 0;
  }

  function on_key(event) {
    if (event.key === 'F1') {
      event.preventDefault();
      element('help').hidden = false;
      return;
    }
    if (event.key === 'Escape' && close_dialog()) return;
    // Typing in a field or a list is its own, and so are a focused button's Enter and Space.
    const target = event.target;
    if (target instanceof HTMLInputElement || target instanceof HTMLSelectElement) return;
    if (target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) return;
    if (event.ctrlKey && (event.key === 'c' || event.key === 'C')) {
      if (!String(window.getSelection())) {
        event.preventDefault();
        copy_name();
      }
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const actions = {
      ArrowRight: () => user_start(() => module._player_next()),
      n: () => user_start(() => module._player_next()),
      ArrowLeft: () => user_start(() => module._player_previous()),
      p: () => user_start(() => module._player_previous()),
      r: () => user_start(() => module._player_random()),
      ' ': toggle_pause,
      t: toggle_tag,
      i: show_name,
      Enter: open_picker,
      Escape: open_picker,
    };
    const action = actions[event.key.length === 1 ? event.key.toLowerCase() : event.key];
    if (!action) return;
    event.preventDefault();
    action();
  }

  function connect_page() {
    element('picker').addEventListener('change', (event) => {
      const row = Number(event.target.value);
      if (row >= 0) user_start(() => module._player_choose(row));
      event.target.blur();
    });
    element('previous').addEventListener('click', () => user_start(() => module._player_previous()));
    element('next').addEventListener('click', () => user_start(() => module._player_next()));
    element('random').addEventListener('click', () => user_start(() => module._player_random()));
    element('pause').addEventListener('click', toggle_pause);
    element('full-screen').addEventListener('click', toggle_full_screen);
    element('share').addEventListener('click', share);
    element('share-close').addEventListener('click', () => { element('share-panel').hidden = true; });
    element('open').addEventListener('change', (event) => {
      if (event.target.files.length > 0) open_library(event.target.files[0]);
      event.target.value = '';
    });
    element('options-button').addEventListener('click', show_options);
    element('options').addEventListener('submit', apply_options);
    element('options-cancel').addEventListener('click', () => { element('options').hidden = true; });
    element('help-button').addEventListener('click', () => { element('help').hidden = false; });
    element('help-close').addEventListener('click', () => { element('help').hidden = true; });

    document.addEventListener('keydown', on_key);
    // A button clicked with the mouse gives the keys back to the animation.
    document.addEventListener('click', (event) => {
      if (event.detail > 0 && event.target instanceof HTMLButtonElement) event.target.blur();
    });
    window.addEventListener('resize', () => { size_changed = true; request_frame(); });
    canvas.addEventListener('click', open_picker);
    canvas.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      toggle_pause();
    });
    window.addEventListener('pointermove', (event) => {
      wake_bar();
      const ratio = window.devicePixelRatio || 1;
      module._player_mouse_moved(Math.round(event.clientX * ratio), Math.round(event.clientY * ratio));
      event_frame = true;
      request_frame();
    });
    window.addEventListener('dragover', (event) => event.preventDefault());
    window.addEventListener('drop', (event) => {
      event.preventDefault();
      const files = event.dataTransfer ? event.dataTransfer.files : [];
      if (files.length > 0) open_library(files[0]);
    });
    // A new link in the address bar is a new start.
    window.addEventListener('hashchange', () => location.reload());
  }

  // ---- Start --------------------------------------------------------------

  function play(link_kind) {
    // Each setting starts at the canvas's size, so a seed gives the same frames as quorrings-render's.
    [canvas.width, canvas.height] = device_size();
    size_changed = false;
    module._player_start(Date.now() % 86400000, canvas.width, canvas.height);
    if (link_kind === 1 && module._player_play_link()) {
      // Whoever opens a link came for its setting: it runs until they choose another.
      module._player_set_cycling(0, module._player_cycle_tagged(), 0, 0);
    }
    show_messages();
    fill_picker();
    connect_page();
    status.state = 'playing';
    setting_started(false);
    wake_bar();
  }

  // The link's frames at its size, as quorrings-render computes them, once.
  function compute() {
    document.body.classList.add('computed');
    const width = module._player_link_width(), height = module._player_link_height();
    const frames = module._player_link_frames(), seed = module._player_link_seed();
    const ratio = window.devicePixelRatio || 1;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    const note = element('computed-note');
    note.style.top = height / ratio + 'px';
    note.textContent = 'Computing ' + frames + ' frames\u2026';
    note.hidden = false;
    // A moment for the note to show before the page is busy.
    setTimeout(() => {
      const start = performance.now();
      const computed = module._player_compute_link();
      status.compute_ms = performance.now() - start;
      show_messages();
      if (!computed) {
        // Told already; the library plays instead of an empty canvas.
        note.hidden = true;
        document.body.classList.remove('computed');
        canvas.style.width = canvas.style.height = '';
        play(0);
        return;
      }
      context.putImageData(pixels_image(module._player_computed_pixels(), width, height), 0, 0);
      status.frames_shown = 1;
      status.first_frame_ms = performance.now();
      const name = text_of(module._player_link_name());
      status.running_name = name;
      document.title = 'Quorrings \u2014 ' + name;
      note.textContent = '\u201c' + name + '\u201d, ' + width + ' \u00d7 ' + height + ', frame ' + frames +
                         ' from seed ' + seed + ', as quorrings-render computes it. ';
      const live = document.createElement('a');
      live.href = location.pathname + location.hash.replace(/&(size|frames)=[^&]*/g, '');
      live.textContent = 'Play it live';
      note.append(live);
      status.state = 'computed';
    }, 0);
  }

  function start(created) {
    module = created;
    const fragment = location.hash;
    const link_kind = fragment.length > 1 ? with_text(fragment, (text) => module._player_read_link(text)) : 0;
    if (link_kind === 2) compute();
    else play(link_kind);
  }

  // The module's file comes from beside the page, whatever type the server calls it.
  fetch('player.wasm')
    .then((response) => {
      if (!response.ok) throw new Error('player.wasm: ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    })
    .then((binary) => create_quorrings_player({ wasmBinary: binary }))
    .then(start)
    .catch((error) => {
      status.state = 'failed';
      const box = document.createElement('div');
      box.className = 'message';
      box.textContent = 'The player cannot start: ' + error.message;
      element('messages').append(box);
    });
})();

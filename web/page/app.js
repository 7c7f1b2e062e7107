// The page: opened files in the module's in-memory folder, the card table,
// Prüfen, the exports and the four tools. Every card operation is the
// module's (the suite's C++ card logic); the page only moves files in and
// out and shows what the module answers.
(() => {
  'use strict';

  const FOLDER = '/dateien';
  const EXPORTS = '/export';
  const $ = (id) => document.getElementById(id);

  let kartei = null; // the module
  let editing = null; // the edits of the card file in the table (editing.js)
  let shown = null; // the name of the card file in the table
  const fresh = new Set(); // files the tools wrote, marked until shown or saved
  const unsavedResults = new Set(); // files the tools wrote, until saved: leaving the page asks first
  const joinOrder = []; // the card files in Ketten's list, in their order
  const joinChosen = new Set(); // those the user ticked: none until then
  const upgradeUnchecked = new Set();
  let tableImport = null; // the Tabelle tab (table_import.js)

  function element(tag, properties = {}, ...children) {
    const node = document.createElement(tag);
    Object.assign(node, properties);
    node.append(...children);
    return node;
  }

  function names() {
    // Hidden names, as a file manager hides them: a tool's output before it is whole.
    return kartei.FS.readdir(FOLDER).filter((name) => !name.startsWith('.'))
      .sort((a, b) => a.localeCompare(b, 'de'));
  }

  function kind(name) {
    return kartei.fileKind(name);
  }

  function bytesOf(path) {
    return kartei.FS.readFile(path);
  }

  function save(name, bytes) {
    unsavedResults.delete(name);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = element('a', { href: url, download: name });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // --- Opening files ------------------------------------------------------

  async function open(files) {
    const list = [...files];
    if (list.length === 0) return;
    // From here to the table shown: measured by the benchmark.
    performance.mark('kartei:open');
    let firstCards = null;
    let tableFile = null;
    for (const file of list) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      // The bytes were read for the folder alone: it keeps them without a copy.
      kartei.FS.writeFile(`${FOLDER}/${file.name}`, bytes, { canOwn: true });
      fresh.delete(file.name);
      if (TableImport.takes(file.name) && kind(file.name) === 'andere') tableFile = file.name;
      else if (!firstCards && kind(file.name) !== 'alt') firstCards = file.name;
    }
    updateFiles();
    if (tableFile) {
      tableImport.choose(tableFile);
      selectTool('tabelle');
    }
    if (firstCards) view(firstCards);
    else if (!tableFile && !shown) selectTool('wandeln');
    performance.measure('kartei:open', 'kartei:open');
  }

  async function remove(name) {
    if (name === shown && !(await editing.mayLeave())) return;
    kartei.FS.unlink(`${FOLDER}/${name}`);
    fresh.delete(name);
    unsavedResults.delete(name);
    if (name === shown) closeView();
    updateFiles();
  }

  function updateFiles() {
    const all = names();
    const list = $('file-list');
    list.replaceChildren(...all.map((name) => {
      const type = kind(name);
      const nameButton = element('button', {
        type: 'button', className: 'name', textContent: name,
        title: type === 'alt' ? 'Alte Datei: mit „Wandeln“ umwandeln' : 'In der Tabelle ansehen',
      });
      nameButton.setAttribute('aria-current', String(name === shown));
      nameButton.addEventListener('click', () => {
        if (type === 'alt') selectTool('wandeln');
        else view(name);
      });
      const label = { karte: 'Kartei', alt: 'alte Datei', andere: 'Datei' }[type];
      const saveButton = element('button', { type: 'button', className: 'icon', textContent: '⤓', title: `${name} speichern` });
      saveButton.setAttribute('aria-label', `${name} speichern`);
      saveButton.addEventListener('click', () => {
        save(name, bytesOf(`${FOLDER}/${name}`));
        fresh.delete(name);
        updateFiles();
      });
      const removeButton = element('button', { type: 'button', className: 'icon', textContent: '✕', title: `${name} schließen` });
      removeButton.setAttribute('aria-label', `${name} schließen`);
      removeButton.addEventListener('click', () => remove(name));
      const item = element('li', {}, nameButton, element('span', { className: 'kind', textContent: label }));
      if (fresh.has(name)) item.append(element('span', { className: 'new', textContent: 'neu' }));
      item.append(saveButton, removeButton);
      return item;
    }));
    $('files-empty').hidden = all.length > 0;

    const cardFiles = all.filter((name) => kind(name) !== 'alt');
    for (const select of document.querySelectorAll('select.card-files')) {
      const before = select.value;
      select.replaceChildren(...cardFiles.map((name) => element('option', { value: name, textContent: name })));
      select.value = cardFiles.includes(before) ? before : (shown && cardFiles.includes(shown) ? shown : cardFiles[0] || '');
    }
    // Ketten offers card files alone and keeps its order; new ones join at
    // the end unticked (a result is never joined again unless chosen), closed
    // ones leave.
    const joinable = all.filter((name) => kind(name) === 'karte');
    for (let k = joinOrder.length - 1; k >= 0; --k) {
      if (!joinable.includes(joinOrder[k])) {
        joinChosen.delete(joinOrder[k]);
        joinOrder.splice(k, 1);
      }
    }
    for (const name of joinable) if (!joinOrder.includes(name)) joinOrder.push(name);
    updateJoinList();
    updateUpgradeList(all.filter((name) => kind(name) === 'alt'));
    tableImport.update(all);
  }

  // A box for each file; ticked while `isTicked` says so, and `tick` told of a change.
  function checkItem(name, isTicked, tick, idPrefix, index) {
    const id = `${idPrefix}-${index}`;
    const box = element('input', { type: 'checkbox', id, checked: isTicked(name) });
    box.addEventListener('change', () => tick(name, box.checked));
    return [box, element('label', { htmlFor: id, textContent: name })];
  }

  function updateJoinList() {
    const list = $('ketten-list');
    list.replaceChildren(...joinOrder.map((name, index) => {
      const up = element('button', { type: 'button', className: 'icon', textContent: '↑', disabled: index === 0 });
      up.setAttribute('aria-label', `${name} nach oben`);
      up.addEventListener('click', () => moveJoined(index, -1));
      const down = element('button', { type: 'button', className: 'icon', textContent: '↓', disabled: index === joinOrder.length - 1 });
      down.setAttribute('aria-label', `${name} nach unten`);
      down.addEventListener('click', () => moveJoined(index, 1));
      const ticked = (file) => joinChosen.has(file);
      const tick = (file, on) => (on ? joinChosen.add(file) : joinChosen.delete(file));
      return element('li', {}, ...checkItem(name, ticked, tick, 'ketten-file', index), up, down);
    }));
    if (joinOrder.length === 0) list.append(element('li', { className: 'hint', textContent: 'Noch keine Kartei geöffnet.' }));
  }

  function moveJoined(index, step) {
    const [name] = joinOrder.splice(index, 1);
    joinOrder.splice(index + step, 0, name);
    updateJoinList();
    const buttons = $('ketten-list').children[index + step].querySelectorAll('button');
    (step < 0 ? buttons[0] : buttons[1]).focus();
    if (document.activeElement.disabled) buttons[step < 0 ? 1 : 0].focus();
  }

  function updateUpgradeList(oldFiles) {
    const list = $('wandeln-list');
    list.replaceChildren(...oldFiles.map((name, index) =>
      element('li', {}, ...checkItem(name, (file) => !upgradeUnchecked.has(file),
        (file, on) => (on ? upgradeUnchecked.delete(file) : upgradeUnchecked.add(file)), 'wandeln-file', index))));
    if (oldFiles.length === 0) list.append(element('li', { className: 'hint', textContent: 'Keine alte Datei geöffnet.' }));
  }

  // --- The table ----------------------------------------------------------

  let table = null;

  // Shows a card file, the one opened here or a new one (opened: what the
  // module answered); the file shown before, when it has unsaved edits,
  // gives way only when the user says so.
  async function view(name, opened) {
    if (!opened && shown && !(await editing.mayLeave())) return;
    const answer = opened ?? kartei.openCards(name);
    const message = $('viewer-message');
    $('findings').hidden = true;
    if (!answer.ok) {
      closeView();
      message.textContent = answer.message;
      message.className = 'message failure';
      return;
    }
    shown = name;
    fresh.delete(name);
    $('viewer-title').textContent = name;
    $('search').value = '';
    for (const id of ['search', 'check-button', 'export-csv', 'export-tabelle', 'export-anki', 'export-apkg',
      'both-directions']) $(id).disabled = false;
    message.className = 'message';
    message.textContent = answer.rest > 0
      ? `Am Ende stehen ${answer.rest} Bytes, die keine ganze Karte sind.` : '';
    $('cards').hidden = false;
    table.show(answer.records);
    showCount();
    updateFiles();
    editing.opened();
  }

  function closeView() {
    kartei.closeCards();
    shown = null;
    $('viewer-title').textContent = 'Keine Kartei geöffnet';
    $('viewer-message').textContent = '';
    $('count').textContent = '';
    $('search').value = '';
    for (const id of ['search', 'check-button', 'export-csv', 'export-tabelle', 'export-anki', 'export-apkg',
      'both-directions']) $(id).disabled = true;
    $('findings').hidden = true;
    $('cards').hidden = true;
    editing.show(-1);
    editing.opened();
  }

  const tableSource = {
    rows: (first, count) => kartei.shownRows(first, count),
    indexOf: (position) => kartei.shownIndexOf(position),
    sort: (column, ascending) => kartei.sortCards(column, ascending),
  };

  let all = 0;
  function showCount(shownRows) {
    if (shownRows === undefined) all = table.count;
    $('count').textContent = kartei.shownCount(shownRows === undefined ? all : shownRows);
  }

  function search(text) {
    if (!shown) return;
    const rows = kartei.searchCards(text);
    table.refresh(rows);
    showCount(rows);
  }

  // --- Prüfen and the exports --------------------------------------------

  function showFindings(findings, summary, title = 'Prüfung') {
    $('findings-title').textContent = title;
    $('findings-summary').textContent = summary;
    $('findings-list').replaceChildren(...findings.map((finding) => {
      const button = element('button', { type: 'button', textContent: `Stelle ${finding.position}: ${finding.text}` });
      button.addEventListener('click', () => jumpTo(finding.position));
      return element('li', {}, button);
    }));
    $('findings').hidden = false;
  }

  function check() {
    const findings = kartei.checkCards();
    showFindings(findings, findings.length === 0
      ? 'Die Prüfung hat nichts gefunden: die Kartei ist in Ordnung.'
      : findings.length === 1 ? 'Die Prüfung hat 1 Auffälligkeit gefunden:'
        : `Die Prüfung hat ${findings.length} Auffälligkeiten gefunden:`);
  }

  function jumpTo(position) {
    if (kartei.shownIndexOf(position) < 0) {
      $('search').value = '';
      search('');
    }
    const index = kartei.shownIndexOf(position);
    if (index >= 0) {
      table.select(index);
      table.grid.focus();
    }
  }

  function exportAs(format) {
    const answer = kartei.exportCards(format, EXPORTS, $('both-directions').checked);
    const message = $('viewer-message');
    if (!answer.ok) {
      message.className = 'message failure';
      message.textContent = answer.message;
      return;
    }
    const path = `${EXPORTS}/${answer.name}`;
    save(answer.name, bytesOf(path));
    kartei.FS.unlink(path);
    message.className = 'message';
    message.textContent = `Exportiert als ${answer.name}`;
    // The cards that Anki would not take are listed, as a check's findings are.
    if (answer.skipped.length > 0) {
      showFindings(answer.skipped, 'Nicht exportiert, weil Anki Karten ohne Vorderseite nicht nimmt: '
        + kartei.countText(answer.skipped.length), 'Export für Anki');
    }
  }

  // --- The tools ----------------------------------------------------------

  function showRun(resultId, runs) {
    const box = $(resultId);
    const parts = [];
    for (const run of runs) {
      for (const failure of run.failures)
        parts.push(element('p', { className: 'failure', textContent: failure }));
      if (run.status) parts.push(element('p', { className: 'status', textContent: run.status }));
      for (const note of run.notes)
        parts.push(element('p', { className: 'note', textContent: note }));
      if (run.outputs.length) {
        parts.push(element('ul', {}, ...run.outputs.map((output) => {
          fresh.add(output.name);
          unsavedResults.add(output.name);
          const saveButton = element('button', { type: 'button', className: 'save', textContent: 'Speichern' });
          saveButton.setAttribute('aria-label', `${output.name} speichern`);
          saveButton.addEventListener('click', () => {
            save(output.name, bytesOf(`${FOLDER}/${output.name}`));
            fresh.delete(output.name);
            updateFiles();
          });
          const viewButton = element('button', { type: 'button', textContent: 'Ansehen' });
          viewButton.setAttribute('aria-label', `${output.name} ansehen`);
          viewButton.addEventListener('click', () => view(output.name));
          const title = element('span', { className: 'output', textContent: `${output.name} ` },
            element('span', { textContent: `(${output.count})` }));
          return element('li', {}, title, saveButton, viewButton);
        })));
      }
    }
    box.replaceChildren(...parts);
    box.dataset.run = String(Number(box.dataset.run || 0) + 1);
    updateFiles();
    // A file the table shows may have been replaced.
    if (shown && runs.some((run) => run.outputs.some((output) => output.name === shown))) view(shown);
  }

  function runTool(tool) {
    const busy = $(`tool-${tool}`).querySelector('button[type="submit"]');
    busy.disabled = true;
    const started = performance.now();
    // Nothing chosen: the words of the joiner's window.
    const nothing = { failures: [], notes: [], outputs: [], status: 'Keine Datei ausgewählt' };
    try {
      if (tool === 'wenden') {
        const name = $('wenden-file').value;
        showRun('wenden-result', [name ? kartei.turnFile(name) : nothing]);
      } else if (tool === 'teilen') {
        const name = $('teilen-file').value;
        showRun('teilen-result', [name ? kartei.divideFile(name, $('teilen-number').value) : nothing]);
      } else if (tool === 'ketten') {
        const chosen = joinOrder.filter((name) => joinChosen.has(name));
        showRun('ketten-result', [chosen.length ? kartei.joinFiles(chosen) : nothing]);
      } else if (tool === 'wandeln') {
        const chosen = names().filter((name) => kind(name) === 'alt' && !upgradeUnchecked.has(name));
        showRun('wandeln-result', chosen.length ? chosen.map((name) => {
          const run = kartei.upgradeFile(name);
          run.status = `${name}: ${run.status}`;
          return run;
        }) : [nothing]);
      }
    } finally {
      busy.disabled = false;
      performance.measure(`kartei:${tool}`, { start: started });
    }
  }

  function selectTool(tool, focus = false) {
    for (const tab of document.querySelectorAll('[role="tab"]')) {
      const selected = tab.id === `tab-${tool}`;
      tab.setAttribute('aria-selected', String(selected));
      tab.tabIndex = selected ? 0 : -1;
      $(tab.getAttribute('aria-controls')).hidden = !selected;
      if (selected && focus) tab.focus();
    }
  }

  // --- Wiring -------------------------------------------------------------

  function wire() {
    const input = $('file-input');
    $('open-button').addEventListener('click', () => input.click());
    input.addEventListener('change', async () => {
      await open(input.files);
      input.value = '';
    });

    // Files dropped anywhere on the page.
    let depth = 0;
    const overlay = $('drop-overlay');
    const hasFiles = (event) => [...(event.dataTransfer?.types || [])].includes('Files');
    document.addEventListener('dragenter', (event) => {
      if (!hasFiles(event)) return;
      depth += 1;
      overlay.hidden = false;
    });
    document.addEventListener('dragleave', () => {
      depth = Math.max(0, depth - 1);
      if (depth === 0) overlay.hidden = true;
    });
    document.addEventListener('dragover', (event) => {
      if (hasFiles(event)) event.preventDefault();
    });
    document.addEventListener('drop', async (event) => {
      event.preventDefault();
      depth = 0;
      overlay.hidden = true;
      await open(event.dataTransfer.files);
    });

    $('search').addEventListener('input', (event) => search(event.target.value));
    $('search').addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && event.target.value) {
        event.target.value = '';
        search('');
      } else if (event.key === 'ArrowDown' || event.key === 'Enter') {
        event.preventDefault();
        table.grid.focus();
      }
    });
    document.addEventListener('keydown', (event) => {
      if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'f' && shown) {
        event.preventDefault();
        $('search').focus();
        $('search').select();
      }
    });
    $('check-button').addEventListener('click', check);
    $('export-csv').addEventListener('click', () => exportAs('csv'));
    $('export-tabelle').addEventListener('click', () => exportAs('tabelle'));
    $('export-anki').addEventListener('click', () => exportAs('anki'));
    $('export-apkg').addEventListener('click', () => exportAs('apkg'));

    const tabs = [...document.querySelectorAll('[role="tab"]')];
    tabs.forEach((tab, index) => {
      tab.addEventListener('click', () => selectTool(tab.id.slice(4)));
      tab.addEventListener('keydown', (event) => {
        const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
        if (!step) return;
        event.preventDefault();
        selectTool(tabs[(index + step + tabs.length) % tabs.length].id.slice(4), true);
      });
    });
    for (const tool of ['wenden', 'teilen', 'ketten', 'wandeln']) {
      $(`form-${tool}`).addEventListener('submit', (event) => {
        event.preventDefault();
        runTool(tool);
      });
    }
  }

  function start(module) {
    kartei = module;
    kartei.FS.mkdir(FOLDER);
    kartei.FS.mkdir(EXPORTS);
    // The module names the page's files from their folder, as a program
    // started there: set once, before anything is opened.
    kartei.FS.chdir(FOLDER);
    table = new CardTable($('cards'), tableSource, 'viewer-title');
    tableImport = new TableImport({ module: kartei, names, kind, showRun });
    editing = new CardEditing(kartei, {
      table,
      name: () => shown,
      show: view,
      clearSearch: () => {
        $('search').value = '';
        return kartei.searchCards('');
      },
      count: showCount,
      // Prüfen's findings name places: found again once cards came, went or moved.
      reordered: () => {
        if (!$('findings').hidden && $('findings-title').textContent === 'Prüfung') check();
      },
      download: (name) => save(name, bytesOf(`${FOLDER}/${name}`)),
      filesChanged: updateFiles,
      message: (text, failure = false) => {
        $('viewer-message').className = failure ? 'message failure' : 'message';
        $('viewer-message').textContent = text;
      },
      names,
      unsavedResults: () => unsavedResults.size > 0,
    });
    table.onSelect = (position) => editing.show(position);
    closeView();
    wire();
    updateFiles();
    $('open-button').disabled = false;
    document.body.dataset.ready = 'true';
  }

  // The WebAssembly comes with the page, gzipped as text; nothing is fetched.
  async function unpackedWasm() {
    const binary = atob($('kartei-wasm').textContent.trim());
    const packed = new Uint8Array(binary.length);
    for (let k = 0; k < binary.length; ++k) packed[k] = binary.charCodeAt(k);
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(unpacked).arrayBuffer());
  }
  // The Anki package's zip, around the collection that the module builds
  // (fflate, inlined into the page before this script).
  function zipAnkiPackage(collection, nowMs) {
    const mtime = new Date(nowMs);
    return fflate.zipSync({
      'collection.anki2': [collection, { mtime }],
      media: [fflate.strToU8('{}'), { mtime }],
    }, { level: 6 });
  }

  unpackedWasm().then((wasm) => KarteiModule({ wasmBinary: wasm, zipAnkiPackage })).then(start, (failure) => {
    $('viewer-message').className = 'message failure';
    $('viewer-message').textContent = `Die Seite konnte nicht starten: ${failure}`;
  });
})();

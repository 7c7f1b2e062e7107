// Editing the card file shown, with the desktop viewer's keys: the pane
// below the table edits the selected card; F2 or Enter on a row goes into
// its front, Tab on to its back; Einfg adds a card after the selected one,
// Entf removes it, Alt+↑/↓ move it; Strg+Z/Strg+Y undo and redo; Strg+S
// saves and offers the file as a download under its name; Alt+N (Strg+N is
// the browser's own) starts a new card file; Strg+H replaces text. Every
// change is the module's (the suite's editing model); the page only passes
// the keys and the text on and shows what the module answers.
class CardEditing {
  // page: { table, name(), show(name, opened), clearSearch(), count(rows),
  //         reordered(), download(name), filesChanged(), message(text, failure),
  //         names(), unsavedResults() }
  constructor(kartei, page) {
    this.kartei = kartei;
    this.page = page;
    this.record = -1; // the record in the pane
    this.accepted = { vorn: '', hinten: '' }; // each side's text as the module took it
    this.state = {};
    this.baseTitle = document.title;

    const $ = (id) => document.getElementById(id);
    this.pane = $('details');
    this.facts = document.createElement('p');
    this.facts.className = 'facts';
    this.fields = {};
    this.labels = {};
    const sides = document.createElement('div');
    sides.className = 'sides';
    for (const [side, title] of [['vorn', 'Vorderseite'], ['hinten', 'Rückseite']]) {
      const field = document.createElement('textarea');
      Object.assign(field, { id: `side-${side}`, rows: 6, spellcheck: false, wrap: 'off' });
      field.setAttribute('aria-describedby', 'viewer-message');
      field.addEventListener('input', () => this.typed(side));
      const label = document.createElement('label');
      label.htmlFor = field.id;
      label.dataset.title = title;
      const box = document.createElement('div');
      box.append(label, field);
      sides.append(box);
      this.fields[side] = field;
      this.labels[side] = label;
    }
    this.pane.replaceChildren(this.facts, sides);

    this.buttons = {
      save: $('save-button'), undo: $('undo-button'), redo: $('redo-button'), insert: $('insert-button'),
      remove: $('delete-button'), up: $('up-button'), down: $('down-button'), replace: $('replace-button'),
    };
    const actions = {
      save: () => this.save(), undo: () => this.undo(), redo: () => this.redo(), insert: () => this.insert(),
      remove: () => this.remove(), up: () => this.move(-1), down: () => this.move(1), replace: () => this.replace(),
    };
    for (const [name, button] of Object.entries(this.buttons)) {
      button.addEventListener('click', () => {
        actions[name]();
        if (name !== 'save' && name !== 'replace') page.table.grid.focus({ preventScroll: true });
      });
    }
    $('new-button').addEventListener('click', () => this.startNew());
    // Before the table's own keys: Alt+↑ is no move of the selection.
    document.addEventListener('keydown', (event) => this.key(event), true);
    window.addEventListener('beforeunload', (event) => {
      if (this.state.modified || page.unsavedResults()) {
        event.preventDefault();
        event.returnValue = '';
      }
    });
    this.show(-1);
  }

  isOpen() {
    return this.page.name() !== null;
  }

  get modified() {
    return Boolean(this.state.modified);
  }

  // A file was opened or closed: its state from the module.
  opened() {
    this.showState(this.kartei.editState());
  }

  // --- The pane --------------------------------------------------------------

  show(record) {
    this.kartei.endTyping();
    this.record = record;
    this.pane.hidden = record < 0;
    if (record < 0) return;
    const card = this.kartei.cardDetails(record);
    const where = record === 0 ? 'Kopfkarte' : `Stelle ${record}`;
    this.facts.textContent = `${where} · Nummer ${card.nummer} · Gedreht: ${card.gedreht}`;
    for (const side of ['vorn', 'hinten']) {
      const marke = card[side].marke;
      this.labels[side].textContent = `${this.labels[side].dataset.title}${marke ? ` (Marke ${marke})` : ''}`;
      this.accepted[side] = this.kartei.sideText(record, side);
      if (this.fields[side].value !== this.accepted[side]) this.fields[side].value = this.accepted[side];
    }
  }

  // Text typed into a side: the module takes it or refuses it; refused, the
  // field gets the text back that it had, the cursor where the change began.
  typed(side) {
    const field = this.fields[side];
    const text = field.value;
    const answer = this.kartei.editSide(this.record, side, text);
    if (!answer.ok) {
      const before = this.accepted[side];
      const at = Math.max(0, field.selectionStart - (text.length - before.length));
      field.value = before;
      field.setSelectionRange(Math.min(at, before.length), Math.min(at, before.length));
      this.page.message(answer.message, true);
      return;
    }
    this.accepted[side] = text;
    this.page.message('');
    this.redrawRow(this.record);
    this.showState(answer.state);
  }

  // The cells of the record's row anew, where it is drawn: a key typed
  // changes one row, and drawing it alone keeps a key within a frame.
  redrawRow(record) {
    const index = this.kartei.shownIndexOf(record);
    const row = index >= 0 ? document.getElementById(`card-row-${index}`) : null;
    if (!row) return;
    const [shown] = this.kartei.shownRows(index, 1);
    shown.cells.forEach((text, column) => {
      if (row.children[column].textContent !== text) row.children[column].textContent = text;
    });
  }

  editFront() {
    if (this.record < 0) return;
    this.fields.vorn.focus();
    this.fields.vorn.select();
  }

  // --- The edits ---------------------------------------------------------------

  // Shows what an edit did: the rows again when cards came, went or moved,
  // with the cards it concerns selected.
  applied(answer) {
    if (!answer.ok) {
      this.page.message(answer.message, true);
      return false;
    }
    const table = this.page.table;
    if (answer.reordered) {
      const record = answer.selected.length ? answer.selected[0] : this.record;
      let rows = answer.rows;
      if (record >= 0 && this.kartei.shownIndexOf(record) < 0) rows = this.page.clearSearch();
      table.refresh(rows);
      const index = record >= 0 ? this.kartei.shownIndexOf(record) : -1;
      if (index >= 0) table.select(index);
      this.page.count(rows);
      this.page.reordered();
    } else {
      table.render();
      this.show(this.record);
    }
    this.showState(answer.state);
    return true;
  }

  undo() {
    if (this.applied(this.kartei.undoEdit())) this.page.message('');
  }

  redo() {
    if (this.applied(this.kartei.redoEdit())) this.page.message('');
  }

  insert() {
    this.applied(this.kartei.insertCard(Math.max(0, this.record)));
  }

  remove() {
    if (this.record >= 0) this.applied(this.kartei.removeCard(this.record));
  }

  move(step) {
    if (this.record < 0) return;
    const focused = document.activeElement;
    this.applied(this.kartei.moveCard(this.record, step));
    focused?.focus({ preventScroll: true });
  }

  showState(state) {
    this.state = state;
    const open = this.isOpen();
    const name = this.page.name();
    document.getElementById('viewer-title').textContent = open ? `${name}${state.modified ? '*' : ''}` : 'Keine Kartei geöffnet';
    document.title = open && state.modified ? `${name}* – Kartei` : this.baseTitle;
    this.buttons.undo.disabled = !state.undo;
    this.buttons.redo.disabled = !state.redo;
    this.buttons.undo.title = `Rückgängig${state.undo ? `: ${state.undo}` : ''} (Strg+Z)`;
    this.buttons.redo.title = `Wiederholen${state.redo ? `: ${state.redo}` : ''} (Strg+Y)`;
    for (const name of ['save', 'insert', 'remove', 'up', 'down', 'replace']) this.buttons[name].disabled = !open;
    for (const field of Object.values(this.fields)) field.readOnly = !open;
  }

  // --- Saving ----------------------------------------------------------------------

  // Writes the file into the page's folder, whole or not at all, and offers
  // it as a download under its name. A file that a tool's run or a file
  // opened again changed meanwhile is overwritten only when the user says so.
  async save() {
    if (!this.isOpen()) return false;
    const name = this.page.name();
    const changed = {
      changed: [`Die Kartei „${name}“ wurde seit dem Öffnen von einem anderen Programm geändert.`,
        'Überschreiben verwirft diese Änderungen.', 'Überschreiben'],
      replaced: [`An der Stelle der Kartei „${name}“ steht seit dem Öffnen eine andere Datei.`,
        'Überschreiben ersetzt diese Datei.', 'Überschreiben'],
      missing: [`Die Kartei „${name}“ wurde seit dem Öffnen gelöscht oder umbenannt.`,
        'Speichern legt sie unter diesem Namen neu an.', 'Speichern'],
    }[this.kartei.diskState()];
    if (changed) {
      const [text, detail, overwrite] = changed;
      if (await ask(text, detail, [overwrite, 'Abbrechen'], 'Abbrechen') !== overwrite) return false;
    }
    const answer = this.kartei.saveCards();
    if (!answer.ok) {
      this.page.message(answer.message, true);
      return false;
    }
    this.page.download(name);
    this.page.filesChanged();
    this.showState(answer.state);
    this.page.message(`Gespeichert: ${name}`);
    return true;
  }

  // Whether the file shown may give way to another: asked first when it has
  // changes that are not saved.
  async mayLeave() {
    if (!this.modified) return true;
    const answer = await ask(`Die Kartei „${this.page.name()}“ hat Änderungen, die nicht gespeichert sind.`,
      'Sollen sie gespeichert werden?', ['Speichern', 'Verwerfen', 'Abbrechen'], 'Abbrechen');
    if (answer === 'Speichern') return this.save();
    return answer === 'Verwerfen';
  }

  // --- A new file and search and replace ------------------------------------------

  async startNew() {
    if (!(await this.mayLeave())) return;
    const taken = this.page.names();
    const values = await askFields('Neue Kartei', 'Die Kopfkarte nennt die Sprachen der beiden Seiten.', [
      { name: 'vorn', label: 'Sprache der Vorderseiten:', placeholder: 'Deutsch', required: true },
      { name: 'hinten', label: 'Sprache der Rückseiten:', placeholder: 'Englisch', required: true },
      { name: 'datei', label: 'Dateiname:', value: 'Neu.vk', required: true },
    ], 'Anlegen', (fields) => {
      for (const field of ['vorn', 'hinten']) {
        const refusal = this.kartei.lineRefusal(fields[field]);
        if (refusal) return refusal;
      }
      const name = fileName(fields.datei);
      if (/[/\\]/.test(name) || name.startsWith('.')) return 'Ein Dateiname ohne „/“ und „\\“, der nicht mit einem Punkt beginnt';
      if (taken.includes(name)) return `Eine Datei „${name}“ ist schon geöffnet; bitte einen anderen Namen wählen`;
      return '';
    });
    if (!values) return;
    const name = fileName(values.datei);
    const answer = this.kartei.newCards(name, values.vorn, values.hinten);
    if (!answer.ok) {
      this.page.message(answer.message, true);
      return;
    }
    this.page.show(name, answer);
    this.page.message('Neue Kartei: Einfg fügt eine Karte ein, Strg+S speichert sie');
    this.page.table.grid.focus();
  }

  async replace() {
    if (!this.isOpen()) return;
    const values = await askFields('Suchen und Ersetzen', '', [
      { name: 'find', label: 'Suchen:', required: true },
      { name: 'replace', label: 'Ersetzen durch:' },
      { name: 'where', label: 'In:', choices: [['beide', 'Vorder- und Rückseiten'], ['vorn', 'Vorderseiten'], ['hinten', 'Rückseiten']] },
      { name: 'matchCase', label: 'Groß- und Kleinschreibung beachten', check: true },
    ], 'Ersetzen', (fields) => this.kartei.lineRefusal(fields.find) || this.kartei.lineRefusal(fields.replace));
    this.page.table.grid.focus({ preventScroll: true });
    if (!values) return;
    const answer = this.kartei.replaceInCards(values.find, values.replace, values.matchCase, values.where);
    if (this.applied(answer)) this.page.message(answer.message);
  }

  // --- The keys ------------------------------------------------------------------

  key(event) {
    // A question's keys are its own; a closed one may hold the focus a moment longer.
    if (event.target.closest?.('dialog[open]')) return;
    const ctrl = event.ctrlKey || event.metaKey;
    const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
    const onGrid = event.target === this.page.table.grid;
    const onSide = Object.values(this.fields).includes(event.target);
    const inOtherField = !onSide && ['INPUT', 'TEXTAREA', 'SELECT'].includes(event.target.tagName);
    let action = null;
    if (event.altKey && !ctrl && (letter === 'n' || event.code === 'KeyN')) action = () => this.startNew();
    else if (!this.isOpen()) return;
    else if (ctrl && !event.altKey && letter === 's') action = () => this.save();
    else if (ctrl && !event.altKey && letter === 'h') action = () => this.replace();
    else if (inOtherField) return; // there the keys are the field's own
    else if (ctrl && !event.altKey && letter === 'z' && !event.shiftKey) action = () => this.undo();
    else if (ctrl && !event.altKey && (letter === 'y' || letter === 'z')) action = () => this.redo();
    else if (event.altKey && !ctrl && (event.key === 'ArrowUp' || event.key === 'ArrowDown') && (onGrid || onSide))
      action = () => this.move(event.key === 'ArrowUp' ? -1 : 1);
    else if (!onGrid || ctrl || event.altKey || event.shiftKey) return;
    else if (event.key === 'F2' || event.key === 'Enter') action = () => this.editFront();
    else if (event.key === 'Insert') action = () => this.insert();
    else if (event.key === 'Delete') action = () => this.remove();
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    action();
  }
}

// A name as a card file's: ".vk" added when it has no ending.
function fileName(text) {
  const name = text.trim();
  return name.includes('.') ? name : `${name}.vk`;
}

// A modal question with its buttons; the answer is the button's text, the
// cancel button's when Escape closes it.
function ask(text, detail, buttons, cancel) {
  const dialog = document.createElement('dialog');
  dialog.className = 'question';
  dialog.setAttribute('aria-labelledby', 'question-text');
  const paragraph = (content, id) => Object.assign(document.createElement('p'), { textContent: content, id });
  const row = document.createElement('div');
  row.className = 'buttons';
  dialog.append(paragraph(text, 'question-text'), paragraph(detail, ''), row);
  return new Promise((resolve) => {
    for (const label of buttons) {
      const button = Object.assign(document.createElement('button'), { type: 'button', textContent: label });
      button.addEventListener('click', () => dialog.close(label));
      row.append(button);
    }
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(dialog.returnValue || cancel);
    });
    document.body.append(dialog);
    dialog.showModal();
    row.firstChild.focus();
  });
}

// A modal form of fields; `refusal` says why the values cannot be taken, and
// the confirming button waits until it says nothing. Gives the values, or
// null when cancelled.
function askFields(title, hint, fields, confirm, refusal) {
  const dialog = document.createElement('dialog');
  dialog.className = 'question';
  const form = document.createElement('form');
  form.method = 'dialog';
  const heading = Object.assign(document.createElement('h2'), { textContent: title, id: 'question-title' });
  dialog.setAttribute('aria-labelledby', heading.id);
  form.append(heading);
  if (hint) form.append(Object.assign(document.createElement('p'), { textContent: hint }));
  const inputs = {};
  fields.forEach((field, k) => {
    const id = `question-field-${k}`;
    let input;
    if (field.choices) {
      input = document.createElement('select');
      for (const [value, text] of field.choices) input.append(Object.assign(document.createElement('option'), { value, textContent: text }));
    } else {
      input = Object.assign(document.createElement('input'), {
        type: field.check ? 'checkbox' : 'text', value: field.value || '', placeholder: field.placeholder || '', autocomplete: 'off',
      });
    }
    input.id = id;
    input.name = field.name;
    const label = Object.assign(document.createElement('label'), { htmlFor: id, textContent: field.label });
    const line = document.createElement('div');
    line.className = field.check ? 'field check' : 'field';
    line.append(...(field.check ? [input, label] : [label, input]));
    form.append(line);
    inputs[field.name] = input;
  });
  const reason = Object.assign(document.createElement('p'), { className: 'reason' });
  reason.setAttribute('role', 'status');
  const row = document.createElement('div');
  row.className = 'buttons';
  const ok = Object.assign(document.createElement('button'), { type: 'submit', value: 'ok', textContent: confirm });
  const cancel = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Abbrechen' });
  cancel.addEventListener('click', () => dialog.close(''));
  row.append(ok, cancel);
  form.append(reason, row);
  dialog.append(form);
  const values = () => Object.fromEntries(Object.entries(inputs).map(([name, input]) =>
    [name, input.type === 'checkbox' ? input.checked : input.value]));
  const check = () => {
    const current = values();
    const empty = fields.some((field) => field.required && current[field.name].trim() === '');
    const why = empty ? '' : refusal(current);
    reason.textContent = why;
    ok.disabled = empty || Boolean(why);
  };
  form.addEventListener('input', check);
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      const result = dialog.returnValue === 'ok' ? values() : null;
      dialog.remove();
      resolve(result);
    });
    document.body.append(dialog);
    check();
    dialog.showModal();
    inputs[fields[0].name].focus();
  });
}

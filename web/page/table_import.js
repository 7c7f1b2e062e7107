// The Tabelle tab: a table (CSV, as the export or a spreadsheet program
// writes it) made into a new card file by the module's import, the one
// `kartei import` runs. Its header card is made from the two languages'
// names typed here, or taken from a card file of the folder. The result
// joins the folder as a tool's result does.
class TableImport {
  // page: { module, names(), kind(name), showRun(resultId, runs) }
  constructor(page) {
    this.page = page;
    this.$ = (id) => document.getElementById(id);
    this.$('form-tabelle').addEventListener('submit', (event) => {
      event.preventDefault();
      this.run();
    });
    for (const radio of document.querySelectorAll('input[name="tabelle-kopf"]'))
      radio.addEventListener('change', () => this.showChoice());
    this.showChoice();
  }

  // Whether a file opened is a table for this tab rather than for the viewer.
  static takes(name) {
    return /\.csv$/i.test(name);
  }

  // The folder's files changed: tables and card files offered anew.
  update(all) {
    const fill = (select, names) => {
      const before = select.value;
      select.replaceChildren(...names.map((name) => {
        const option = document.createElement('option');
        option.value = name;
        option.textContent = name;
        return option;
      }));
      if (names.includes(before)) select.value = before;
    };
    const tables = all.filter((name) => this.page.kind(name) === 'andere');
    // A table opened last comes first.
    fill(this.$('tabelle-file'), tables.sort((a, b) => Number(TableImport.takes(b)) - Number(TableImport.takes(a))));
    fill(this.$('tabelle-vorlage'), all.filter((name) => this.page.kind(name) === 'karte'));
  }

  choose(name) {
    this.$('tabelle-file').value = name;
  }

  showChoice() {
    const fromPattern = this.$('tabelle-aus-kartei').checked;
    this.$('tabelle-vorn').disabled = fromPattern;
    this.$('tabelle-hinten').disabled = fromPattern;
    this.$('tabelle-vorlage').disabled = !fromPattern;
  }

  run() {
    const table = this.$('tabelle-file').value;
    if (!table) {
      this.page.showRun('tabelle-result', [{ failures: [], notes: [], outputs: [], status: 'Keine Tabelle ausgewählt' }]);
      return;
    }
    const fromPattern = this.$('tabelle-aus-kartei').checked;
    const pattern = fromPattern ? this.$('tabelle-vorlage').value : '';
    if (fromPattern && !pattern) {
      this.page.showRun('tabelle-result', [{ failures: [], notes: [], outputs: [], status: 'Keine Kartei für die Kopfkarte ausgewählt' }]);
      return;
    }
    this.page.showRun('tabelle-result', [this.page.module.importTable(table,
      fromPattern ? '' : this.$('tabelle-vorn').value.trim(),
      fromPattern ? '' : this.$('tabelle-hinten').value.trim(), pattern)]);
  }
}

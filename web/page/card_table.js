// The card table: a grid of one row per card that renders only the rows in
// sight, so that 65,535 cards scroll as smoothly as ten. The rows come from
// the module (source.rows), which also searches and sorts them; the table
// only draws them and keeps the selection.
class CardTable {
  static columns = ['Position', 'Nummer', 'Vorderseite', 'Rückseite', 'Gedreht', 'Marke vorn', 'Marke hinten'];
  static numeric = [true, true, false, false, false, true, true];

  constructor(container, source, labelId) {
    this.source = source; // { rows(first, count), indexOf(position), sort(column, ascending) }
    this.count = 0;
    this.selected = -1; // index among the rows shown
    this.selectedPosition = -1;
    this.sortColumn = -1;
    this.ascending = true;
    this.onSelect = () => {};
    this.pending = false;

    this.grid = document.createElement('div');
    this.grid.setAttribute('role', 'grid');
    this.grid.setAttribute('aria-labelledby', labelId);
    this.grid.setAttribute('aria-colcount', String(CardTable.columns.length));
    this.grid.tabIndex = 0;
    this.grid.className = 'grid';

    const head = document.createElement('div');
    head.className = 'head';
    head.setAttribute('role', 'rowgroup');
    const headRow = document.createElement('div');
    headRow.setAttribute('role', 'row');
    headRow.setAttribute('aria-rowindex', '1');
    this.headers = CardTable.columns.map((title, column) => {
      const cell = document.createElement('div');
      cell.setAttribute('role', 'columnheader');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = title;
      button.title = `Nach „${title}“ sortieren`;
      button.addEventListener('click', () => this.sortBy(column));
      cell.append(button);
      headRow.append(cell);
      return cell;
    });
    head.append(headRow);

    this.body = document.createElement('div');
    this.body.className = 'body';
    this.body.setAttribute('role', 'rowgroup');

    this.container = container;
    this.container.replaceChildren();
    this.grid.append(head, this.body);
    this.container.append(this.grid);
    // The container scrolls; the grid is what takes the keys.
    this.container.addEventListener('scroll', () => this.schedule());
    window.addEventListener('resize', () => this.schedule());
    this.grid.addEventListener('keydown', (event) => this.key(event));
    this.body.addEventListener('click', (event) => {
      const row = event.target.closest('[role="row"]');
      if (row) {
        this.select(Number(row.dataset.index));
        this.grid.focus({ preventScroll: true });
      }
    });
  }

  rowHeight() {
    return parseFloat(getComputedStyle(this.container).getPropertyValue('--row')) || 28;
  }

  // A new file: the file's order, the first card after the header card selected.
  show(count) {
    this.sortColumn = -1;
    this.ascending = true;
    this.updateHeaders();
    this.setCount(count);
    this.container.scrollTop = 0;
    this.select(count > 1 ? 1 : 0);
  }

  // The rows shown changed (search or sort): the selected card stays selected where it is still shown.
  refresh(count) {
    this.setCount(count);
    const index = this.selectedPosition >= 0 ? this.source.indexOf(this.selectedPosition) : -1;
    if (index >= 0) {
      this.select(index);
    } else {
      this.selected = -1;
      this.selectedPosition = -1;
      this.onSelect(-1);
      this.render();
    }
  }

  setCount(count) {
    this.count = count;
    this.grid.setAttribute('aria-rowcount', String(count + 1));
    this.body.style.height = `${count * this.rowHeight()}px`;
  }

  sortBy(column) {
    // Ascending, descending, then the file's order again, as the desktop viewer's header.
    if (this.sortColumn !== column) {
      this.sortColumn = column;
      this.ascending = true;
    } else if (this.ascending) {
      this.ascending = false;
    } else {
      this.sortColumn = -1;
      this.ascending = true;
    }
    this.updateHeaders();
    this.refresh(this.source.sort(this.sortColumn, this.ascending));
  }

  updateHeaders() {
    this.headers.forEach((cell, column) => {
      if (column === this.sortColumn) cell.setAttribute('aria-sort', this.ascending ? 'ascending' : 'descending');
      else cell.removeAttribute('aria-sort');
    });
  }

  select(index) {
    if (this.count === 0) return;
    index = Math.max(0, Math.min(this.count - 1, index));
    this.selected = index;
    const [row] = this.source.rows(index, 1);
    this.selectedPosition = row ? row.position : -1;
    this.scrollIntoView(index);
    this.render();
    this.onSelect(this.selectedPosition);
  }

  scrollIntoView(index) {
    const height = this.rowHeight();
    const headHeight = this.grid.firstChild.offsetHeight;
    const top = index * height;
    const view = this.container.clientHeight - headHeight;
    if (top < this.container.scrollTop) this.container.scrollTop = top;
    else if (top + height > this.container.scrollTop + view) this.container.scrollTop = top + height - view;
  }

  key(event) {
    const page = Math.max(1, Math.floor((this.container.clientHeight - this.grid.firstChild.offsetHeight) / this.rowHeight()) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    if (event.key in moves) this.select(this.selected + moves[event.key]);
    else if (event.key === 'Home') this.select(0);
    else if (event.key === 'End') this.select(this.count - 1);
    else return;
    event.preventDefault();
  }

  schedule() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.render();
    });
  }

  render() {
    const height = this.rowHeight();
    const headHeight = this.grid.firstChild.offsetHeight;
    const top = Math.max(0, this.container.scrollTop);
    const first = Math.max(0, Math.floor(top / height) - 5);
    const visible = Math.ceil((this.container.clientHeight - headHeight) / height) + 10;
    const rows = this.source.rows(first, Math.min(visible, Math.max(0, this.count - first)));
    const elements = rows.map((row, k) => {
      const index = first + k;
      const element = document.createElement('div');
      element.setAttribute('role', 'row');
      element.setAttribute('aria-rowindex', String(index + 2));
      element.setAttribute('aria-selected', String(index === this.selected));
      element.id = `card-row-${index}`;
      element.dataset.index = String(index);
      element.style.transform = `translateY(${index * height}px)`;
      if (row.position === 0) element.classList.add('header-card');
      row.cells.forEach((text, column) => {
        const cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        if (CardTable.numeric[column]) cell.className = 'number';
        cell.textContent = text;
        element.append(cell);
      });
      return element;
    });
    this.body.replaceChildren(...elements);
    if (this.selected >= first && this.selected < first + rows.length)
      this.grid.setAttribute('aria-activedescendant', `card-row-${this.selected}`);
    else
      this.grid.removeAttribute('aria-activedescendant');
  }
}

'use strict';
// Uploaded pictures (profile pictures, identity documents), kept in the state and served
// over HTTP at the path that the upload returns.

const { newId } = require('./util');

class Files {
  constructor(store) {
    this.store = store;
  }

  put(kind, bytes) {
    const path = `/uploads/${kind}/${newId(16)}.png`;
    this.store.data.files[path] = bytes.toString('base64');
    this.store.changed();
    return path;
  }

  get(path) {
    const data = this.store.data.files[path];
    return data ? Buffer.from(data, 'base64') : null;
  }

  remove(path) {
    if (path in this.store.data.files) {
      delete this.store.data.files[path];
      this.store.changed();
    }
  }
}

module.exports = { Files };

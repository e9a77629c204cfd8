// What the tests steer the backend with: its clock, the log of the calls
// it got, and faults planned per function for its next calls.
'use strict';

const express = require('express');

// The forms of a 200 answer that reports a failure.
const ERROR_FORMS = {
  true: () => ({ error: true }),
  object: () => ({ error: { code: '141', description: 'the cloud function failed' } }),
  timeout: () => ({ error: 'timeout' }),
  result: (now) => ({ result: { result: [], time: now, error: true } }),
};
const FAULT_KINDS = new Set(['delay', 'hold', 'status', 'close', 'unparsable', 'error']);

class Rig {
  constructor() {
    this.Parse = null;
    this.clock = { mode: 'real', time: 0 };
    this.calls = [];
    this.faults = new Map(); // function name -> [fault, ...], first first
    this.held = []; // {name, proceed, res}
  }

  now() {
    return this.clock.mode === 'frozen' ? this.clock.time : Math.floor(Date.now() / 1000);
  }

  setClock(c) {
    if (c.mode === 'real') this.clock = { mode: 'real', time: 0 };
    else if (c.mode === 'frozen' && Number.isInteger(c.time) && c.time >= 0) this.clock = { mode: 'frozen', time: c.time };
    else throw new Error('the clock is {"mode": "real"} or {"mode": "frozen", "time": <seconds>}');
  }

  // Which keys matched is kept, never the keys themselves.
  record(name, text, keys) {
    let body;
    try {
      body = text ? JSON.parse(text) : null;
    } catch (e) {
      body = { unparsable: text };
    }
    this.calls.push({ function: name, body, keys });
  }

  plan(f) {
    if (typeof f.function !== 'string' || !FAULT_KINDS.has(f.kind)) {
      throw new Error(`a fault is {"function", "kind": one of ${[...FAULT_KINDS].join(', ')}, "count"}`);
    }
    if (f.kind === 'error' && !ERROR_FORMS[f.form]) {
      throw new Error(`an "error" fault has "form": one of ${Object.keys(ERROR_FORMS).join(', ')}`);
    }
    if (f.kind === 'status' && !(Number.isInteger(f.status) && f.status >= 100 && f.status <= 999)) {
      throw new Error('a "status" fault has a three-digit "status"');
    }
    const count = f.count === undefined ? 1 : f.count;
    if (!Number.isInteger(count) || count < 1) throw new Error('"count" is a whole number from 1');
    const list = this.faults.get(f.function) || [];
    list.push({ ...f, count });
    this.faults.set(f.function, list);
  }

  // The next planned fault of a function, used up by one call.
  take(name) {
    const list = this.faults.get(name);
    if (!list || !list.length) return null;
    const f = list[0];
    if (--f.count === 0) list.shift();
    return f;
  }

  meet(name, req, res, proceed) {
    const f = this.take(name);
    if (!f) return proceed();
    switch (f.kind) {
      case 'delay':
        return void setTimeout(proceed, Math.max(0, Number(f.ms) || 0));
      case 'hold': {
        const entry = { name, proceed, res };
        this.held.push(entry);
        res.on('close', () => {
          this.held = this.held.filter((h) => h !== entry);
        });
        return;
      }
      case 'status':
        res.writeHead(f.status, f.reason === undefined ? undefined : String(f.reason),
          { 'Content-Type': 'application/json' });
        return void res.end(f.body === undefined ? '' : String(f.body));
      case 'close':
        return void req.socket.destroy();
      case 'unparsable':
        res.writeHead(200, { 'Content-Type': 'application/json' });
        return void res.end('{"result": {"result": [{"objectId": "');
      case 'error':
        return void res.status(200).json(ERROR_FORMS[f.form](this.now()));
      default:
        return proceed();
    }
  }

  // Held calls go on to the function, as though the hold had been a delay.
  release(name) {
    const going = this.held.filter((h) => !name || h.name === name);
    this.held = this.held.filter((h) => !going.includes(h));
    for (const h of going) h.proceed();
    return going.length;
  }

  releaseAll() {
    for (const h of this.held) h.res.destroy();
    this.held = [];
  }

  controls(cloudModule) {
    const router = express.Router();
    const reply = (fn) => async (req, res) => {
      try {
        res.json({ result: await fn(req.body || {}) });
      } catch (e) {
        res.status(400).json({ error: e.message || String(e) });
      }
    };
    const cloud = () => cloudModule();
    router.post('/reset', reply(async () => {
      this.releaseAll();
      this.faults.clear();
      this.calls = [];
      this.clock = { mode: 'real', time: 0 };
      return cloud().empty(this.Parse, []);
    }));
    router.post('/empty', reply((b) => cloud().empty(this.Parse, b.classes || [])));
    router.post('/seed', reply((b) => {
      if (typeof b.className !== 'string' || !Array.isArray(b.records)) {
        throw new Error('seed takes {"className", "records": [...]}');
      }
      return cloud().seed(this.Parse, b.className, b.records);
    }));
    router.post('/log', reply(() => this.calls));
    router.post('/clock', reply((b) => {
      this.setClock(b);
      return this.now();
    }));
    router.post('/fault', reply((b) => {
      this.plan(b);
      return true;
    }));
    router.post('/held', reply(() => this.held.length));
    router.post('/release', reply((b) => this.release(b.function)));
    return router;
  }
}

module.exports = { Rig };

// The game's cloud functions. Every answer but getServerTime's is the
// envelope {"result": [records], "time": <server seconds>, "error": false};
// a document the functions cannot read, or a write they refuse, answers
// "error": true with a line saying why.
'use strict';

const OPERATORS = new Set(['equalTo', 'containedIn', 'greaterThan']);
// Written only by the people who run the game; the game may read them.
const SERVER_ONLY = new Set(['Support', 'Updates', 'UpdatesA', 'UpdatesB', 'UpdatesVer', 'action',
  'offers', 'offerImages']);
// Of those, the one the game empties after it has applied the grants.
const GAME_MAY_DELETE = new Set(['Support']);
const MAX_LIMIT = 1000;
const DEFAULT_LIMIT = 100;
// Members the backend keeps itself; a save never writes them.
const BACKEND_MEMBERS = new Set(['objectId', 'createdAt', 'updatedAt', 'className', '__type', 'ACL']);

class Refused extends Error {}

function isPlainObject(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

function className(settings) {
  if (!isPlainObject(settings)) throw new Refused('"settings" is not an object');
  const name = settings.ClassName;
  if (typeof name !== 'string' || !/^[A-Za-z][A-Za-z0-9_]*$/.test(name)) {
    throw new Refused('"settings"."ClassName" is not a class name');
  }
  return name;
}

function conditions(settings, key) {
  const list = settings[key];
  if (list === undefined || list === null) return [];
  if (!Array.isArray(list)) throw new Refused(`"${key}" is not an array`);
  return list.map((c) => {
    if (!Array.isArray(c) || c.length !== 3 || typeof c[0] !== 'string' || !OPERATORS.has(c[1])) {
      throw new Refused(`a condition of "${key}" is not [field, operator, value]`);
    }
    const [, op, value] = c;
    const scalar = ['string', 'number', 'boolean'].includes(typeof value);
    if ((op === 'equalTo' && !scalar) ||
        (op === 'containedIn' && !Array.isArray(value)) ||
        (op === 'greaterThan' && typeof value !== 'number')) {
      throw new Refused(`the value of a "${op}" condition of "${key}" has the wrong type`);
    }
    return c;
  });
}

function define(Parse, rig) {
  const master = { useMasterKey: true };
  const envelope = (result) => ({ result, time: rig.now(), error: false });
  const failed = (why) => ({ result: [], time: rig.now(), error: true, message: why });

  // Runs one function body; a fault in the document or a refusal from the
  // database becomes the "error": true answer instead of an HTTP error.
  const guarded = (body) => async (request) => {
    try {
      return envelope(await body(request.params || {}));
    } catch (e) {
      if (process.env.RIG_DEBUG) console.error(e.stack);
      return failed(e instanceof Refused ? e.message : `the backend refused: ${e.message || e}`);
    }
  };

  Parse.Cloud.define('getObjects', guarded(async (params) => {
    const settings = params.settings;
    const query = new Parse.Query(className(settings));
    // Both lists narrow the same search.
    for (const [field, op, value] of [...conditions(settings, 'constraint'),
      ...conditions(settings, 'predicate')]) {
      query[op](field, value);
    }
    if (settings.select !== undefined) {
      if (!Array.isArray(settings.select) || settings.select.some((f) => typeof f !== 'string')) {
        throw new Refused('"select" is not a list of field names');
      }
      query.select(...settings.select);
    }
    let limit = DEFAULT_LIMIT;
    if (settings.limit !== undefined) {
      if (!Number.isInteger(settings.limit) || settings.limit < 0) {
        throw new Refused('"limit" is not a whole number');
      }
      limit = Math.min(settings.limit, MAX_LIMIT);
    }
    query.limit(limit);
    query.ascending('createdAt');
    return query.find(master);
  }));

  Parse.Cloud.define('saveObjects', guarded(async (params) => {
    const settings = params.settings;
    const name = className(settings);
    if (SERVER_ONLY.has(name)) throw new Refused(`the game may not write "${name}"`);
    if (!Array.isArray(params.data) || params.data.some((r) => !isPlainObject(r))) {
      throw new Refused('"data" is not a list of records');
    }
    const saved = [];
    for (const record of params.data) {
      let object;
      if (record.objectId !== undefined) {
        if (typeof record.objectId !== 'string' || !record.objectId) {
          throw new Refused('an "objectId" is not a text');
        }
        object = await new Parse.Query(name).get(record.objectId, master);
      } else {
        object = new Parse.Object(name);
      }
      // Member by member: what the record leaves out stays, a null clears
      // (a member the record never had has nothing to clear).
      for (const [key, value] of Object.entries(record)) {
        if (BACKEND_MEMBERS.has(key)) continue;
        if (value !== null) object.set(key, value);
        else if (object.has(key)) object.unset(key);
      }
      saved.push(await object.save(null, master));
    }
    if (settings.shortResult === true) {
      return saved.map((o) => ({ objectId: o.id, className: o.className }));
    }
    return saved;
  }));

  Parse.Cloud.define('deleteObjects2', guarded(async (params) => {
    const name = className(params.settings);
    if (SERVER_ONLY.has(name) && !GAME_MAY_DELETE.has(name)) {
      throw new Refused(`the game may not delete from "${name}"`);
    }
    if (!Array.isArray(params.data) ||
        params.data.some((r) => !isPlainObject(r) || typeof r.objectId !== 'string' || !r.objectId)) {
      throw new Refused('"data" is not a list of {"objectId"}');
    }
    for (const { objectId } of params.data) {
      const object = await new Parse.Query(name).get(objectId, master).catch((e) => {
        // A record already gone is what was asked for.
        if (e.code === Parse.Error.OBJECT_NOT_FOUND) return null;
        throw e;
      });
      if (object) await object.destroy(master);
    }
    return [];
  }));

  Parse.Cloud.define('getServerTime', () => rig.now());
}

// Seeds records for the controls: a member {"__file": {"name", "base64"}}
// becomes a stored file; any other member is stored as given, Parse's own
// encoded forms (dates, pointers) included.
async function seed(Parse, name, records) {
  const made = [];
  for (const record of records) {
    const object = new Parse.Object(name);
    for (const [key, value] of Object.entries(record)) {
      if (isPlainObject(value) && isPlainObject(value.__file)) {
        const file = new Parse.File(value.__file.name, { base64: value.__file.base64 });
        object.set(key, await file.save({ useMasterKey: true }));
      } else {
        object.set(key, Parse._decode(key, value));
      }
    }
    made.push(await object.save(null, { useMasterKey: true }));
  }
  return made.map((o) => o._toFullJSON());
}

// Empties the named classes, or every class of the game's own.
async function empty(Parse, names) {
  const all = (await Parse.Schema.all()).map((s) => s.className);
  const targets = names && names.length ? names.filter((n) => all.includes(n))
    : all.filter((n) => !n.startsWith('_'));
  for (const n of targets) await new Parse.Schema(n).purge();
  return targets;
}

module.exports = { define, seed, empty, SERVER_ONLY };

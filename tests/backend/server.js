#!/usr/bin/env node
// The game's REST backend on loopback: parse-server over HTTPS with our
// cloud functions, and the master-key controls the tests steer it with.
//
//   node server.js --app-id A --rest-key R --master-key M --database URI
//                  --cert PEM --key PEM [--port P] [--frozen-at UNIX]
//                  [--avatars DIR]
//
// With --avatars, "/avatars/<name>" is that file below DIR (the desktop
// Facebook's pictures); nothing outside it, no listings.
// Files land in ./files below the working folder. Prints "listening <port>"
// once it answers, and stops when its standard input closes (its owner has
// gone) or on SIGTERM. Keys are never written anywhere.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const https = require('https');
const express = require('express');
// No log files: parse-server makes its default logger as it loads.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
const { ParseServer } = require('parse-server');
const FileSystemAdapter = require('@parse/fs-files-adapter');
const cloud = require('./cloud');
const { Rig } = require('./rig');

function parseArgs(argv) {
  const args = { port: 0 };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '').replace(/-([a-z])/g, (_, c) => c.toUpperCase());
    if (i + 1 >= argv.length) throw new Error(`option ${argv[i]} needs a value`);
    args[name] = argv[i + 1];
  }
  for (const need of ['appId', 'restKey', 'masterKey', 'database', 'cert', 'key']) {
    if (!args[need]) throw new Error(`missing --${need.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase())}`);
  }
  return args;
}

function sameSecret(given, wanted) {
  if (typeof given !== 'string') return false;
  const a = crypto.createHash('sha256').update(given).digest();
  const b = crypto.createHash('sha256').update(wanted).digest();
  return crypto.timingSafeEqual(a, b);
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const rig = new Rig();
  if (args.frozenAt !== undefined) rig.setClock({ mode: 'frozen', time: Number(args.frozenAt) });

  const app = express();
  const tls = { cert: fs.readFileSync(args.cert), key: fs.readFileSync(args.key) };
  const httpServer = https.createServer(tls, app);
  await new Promise((resolve, reject) => {
    httpServer.once('error', reject);
    httpServer.listen(Number(args.port), '127.0.0.1', resolve);
  });
  const port = httpServer.address().port;
  const base = `https://127.0.0.1:${port}/1`;

  const parse = new ParseServer({
    appId: args.appId,
    restAPIKey: args.restKey,
    masterKey: args.masterKey,
    masterKeyIps: ['127.0.0.1', '::1'],
    databaseURI: args.database,
    databaseOptions: { allowPublicExplain: false },
    encodeParseObjectInCloudFunction: false,
    enableInsecureAuthAdapters: false,
    serverURL: base,
    publicServerURL: base,
    filesAdapter: new FileSystemAdapter(),
    cloud: (Parse) => {
      rig.Parse = Parse;
      cloud.define(Parse, rig);
    },
    logLevel: 'error',
    logsFolder: null,
    silent: true,
    allowClientClassCreation: false,
    enforcePrivateUsers: true,
  });
  await parse.start();

  const keysOf = (req) => ({
    appId: sameSecret(req.get('X-Parse-Application-Id'), args.appId),
    restKey: sameSecret(req.get('X-Parse-REST-API-Key'), args.restKey),
  });
  const masterOnly = (req, res, next) => {
    if (sameSecret(req.get('X-Parse-Master-Key'), args.masterKey)) return next();
    res.status(403).json({ error: 'unauthorized' });
  };

  // The controls, beside the functions but never in the call log.
  app.use('/rig', masterOnly, express.json({ limit: '64mb' }), rig.controls(() => cloud));
  // Every call of a function is logged and may meet a planned fault before
  // parse-server sees it.
  app.use('/1/functions/:name', express.raw({ type: () => true, limit: '20mb' }), (req, res, next) => {
    const name = req.params.name;
    const text = req.body && req.body.length ? req.body.toString('utf8') : '';
    rig.record(name, text, keysOf(req));
    // parse-server reads the body again from the stream it no longer has.
    req.body = text ? safeJson(text) : {};
    req._body = true;
    rig.meet(name, req, res, next);
  });
  // File downloads may meet a planned fault of the name "files"; they are
  // not in the call log.
  app.use('/1/files', (req, res, next) => rig.meet('files', req, res, next));
  if (args.avatars) {
    app.use('/avatars', express.static(args.avatars, { index: false, dotfiles: 'deny', redirect: false, fallthrough: false }));
    // A missing or refused name is only its status, not a stack on the log.
    app.use('/avatars', (err, req, res, next) => res.status(err.status || 404).end());
  }
  app.use('/1', parse.app);

  const stop = async () => {
    rig.releaseAll();
    httpServer.closeAllConnections && httpServer.closeAllConnections();
    httpServer.close();
    try {
      await parse.handleShutdown();
    } catch (e) {
      // The database may have gone first; nothing is left to keep.
    }
    process.exit(0);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  process.stdin.on('end', stop);
  process.stdin.on('error', stop);
  process.stdin.resume();

  process.stdout.write(`listening ${port}\n`);
}

function safeJson(text) {
  try {
    return JSON.parse(text);
  } catch (e) {
    return { __unparsable: text };
  }
}

main().catch((e) => {
  process.stderr.write(`backend: ${e && e.message ? e.message : e}\n`);
  process.exit(1);
});

// Socket.IO test server for the client's integration tests and benchmark. Listens on
// 127.0.0.1 only and prints "LISTENING <port>" once it accepts connections; exits when its
// standard input closes, so it never outlives the test that started it.
//
//   node server.js [--port N] [--no-eio3] [--tls CERT KEY] [--ping-interval MS]
//                  [--ping-timeout MS] [--max-payload BYTES]
"use strict";

const fs = require("fs");
const http = require("http");
const https = require("https");
const { Server } = require("socket.io");

function parseArgs(argv) {
  const options = {
    port: 0, eio3: true, tls: null, pingInterval: 2000, pingTimeout: 1000, maxPayload: 1e6,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
      return argv[++i];
    };
    if (arg === "--port") options.port = Number(next());
    else if (arg === "--no-eio3") options.eio3 = false;
    else if (arg === "--tls") options.tls = { cert: next(), key: next() };
    else if (arg === "--ping-interval") options.pingInterval = Number(next());
    else if (arg === "--ping-timeout") options.pingTimeout = Number(next());
    else if (arg === "--max-payload") options.maxPayload = Number(next());
    else throw new Error(`unknown option ${arg}`);
  }
  return options;
}

function attachHandlers(socket) {
  // Acknowledges with the arguments it got.
  socket.on("echo", (...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    if (ack) ack(...args);
  });
  // Emits an event with several arguments back to this client.
  socket.on("broadcast", () => socket.emit("news", 1, "two", { three: 3 }, [4]));
  // Asks the client for an acknowledgement and reports the answer.
  socket.on("ask", (value) => {
    socket.emit("question", value, (...answer) => socket.emit("answered", ...answer));
  });
  // Emits count small events as fast as it can (the benchmark's broadcasts).
  socket.on("flood", (count, ack) => {
    for (let i = 0; i < count; i++) socket.emit("tick", i);
    if (typeof ack === "function") ack(count);
  });
  // One event after ms milliseconds: a message that comes alone, after a flood has ended.
  socket.on("late", (ms) => setTimeout(() => socket.emit("late"), ms));
  // Closes the Engine.IO connection (a network blip for the client).
  socket.on("drop", () => socket.conn.close());
  // A string of size bytes, in one frame of whichever length form that size takes.
  socket.on("big", (size) => socket.emit("big", "x".repeat(size)));
  // Raw WebSocket frames for the client's frame reader: an event in two fragments with a
  // ping between them (the pong's payload is reported), or a close with a status.
  socket.on("fragments", () => {
    const ws = socket.conn.transport.socket;
    ws.once("pong", (data) => socket.emit("ponged", data.toString()));
    const prefix = socket.nsp.name === "/" ? "" : `${socket.nsp.name},`;
    ws.send(`42${prefix}["pieces","a`, { fin: false });
    ws.ping("hello");
    ws.send('b"]', { fin: true });
  });
  socket.on("wsclose", (code, reason) => socket.conn.transport.socket.close(code, reason));
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  const httpServer = options.tls
    ? https.createServer({
        cert: fs.readFileSync(options.tls.cert),
        key: fs.readFileSync(options.tls.key),
      })
    : http.createServer();
  const io = new Server(httpServer, {
    allowEIO3: options.eio3,
    transports: ["websocket"],
    pingInterval: options.pingInterval,
    pingTimeout: options.pingTimeout,
    connectTimeout: 3000,
    maxHttpBufferSize: options.maxPayload,
  });

  io.on("connection", attachHandlers);
  io.of("/ns1").on("connection", attachHandlers);
  io.of(/^\/game\d+$/).on("connection", attachHandlers);
  const guarded = io.of("/guarded");
  guarded.use((socket, next) => {
    const err = new Error("not allowed");
    err.data = { reason: "test" };
    next(err);
  });

  httpServer.on("error", (err) => {
    console.error(`server error: ${err.message}`);
    process.exit(2);
  });
  httpServer.listen(options.port, "127.0.0.1", () => {
    console.log(`LISTENING ${httpServer.address().port}`);
  });

  process.stdin.on("end", () => process.exit(0));
  process.stdin.on("error", () => process.exit(0));
  process.stdin.resume();
}

main();

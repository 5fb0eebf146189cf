// A real socket.io server that answers a few requests of the protocol layer, for its
// integration test. Listens on 127.0.0.1 only, prints "LISTENING <port>" and exits when its
// standard input closes.
//
//   node protocol-server.js [--port N]
//
// It keeps what it received and hands it back on "Received", so the test can compare the
// payloads the server parsed (JSON text inside strings included).
"use strict";

const http = require("http");
const path = require("path");
const { createRequire } = require("module");

// The packages live with the other Node.js test peers.
const requireTestPackage = createRequire(path.join(__dirname, "..", "..", "node", "package.json"));
const { Server } = requireTestPackage("socket.io");

function main() {
  let port = 0;
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--port") port = Number(argv[++i]);
    else throw new Error(`unknown option ${argv[i]}`);
  }

  const received = [];
  const httpServer = http.createServer();
  const io = new Server(httpServer, {
    allowEIO3: true,
    transports: ["websocket"],
    pingInterval: 2000,
    pingTimeout: 1000,
    connectTimeout: 3000,
  });

  const ack = (fn, value) => {
    if (typeof fn === "function") fn(value);
  };

  io.on("connection", (socket) => {
    socket.on("LoginPlayer", (data, fn) => {
      received.push({ event: "LoginPlayer", data });
      if (data.password !== "secret1") {
        ack(fn, { status: "fail", message: "Wrong password", result: {} });
        return;
      }
      ack(fn, {
        status: "success",
        message: "",
        result: { playerId: "p-77", username: "ann", points: 10, realMoney: 2.5 },
      });
    });
    socket.on("ReconnectPlayer", (data, fn) => {
      received.push({ event: "ReconnectPlayer", data });
      ack(fn, { status: "success", message: "" });
    });
    socket.on("SubmitTicket", (data, fn) => {
      received.push({ event: "SubmitTicket", data, marked: JSON.parse(data.listOfMarkedNumber) });
      ack(fn, { status: "success", result: { ticketResult: true, rank: 1 } });
    });
    socket.on("Received", (fn) => ack(fn, received));
    // A network blip: the client reconnects.
    socket.on("Drop", () => socket.conn.close());
    // The server ends the root namespace and keeps the connection.
    socket.on("Kick", () => socket.disconnect());
    socket.on("Notify", (message) =>
      socket.emit("NotificationBroadcast", { notificationType: "gameStartReminder", message, gameId: "" }));
  });
  io.of(/^\/game\d+$/).on("connection", (socket) => {
    socket.on("SubmitTicket", (data, fn) => {
      received.push({ event: "SubmitTicket", nsp: socket.nsp.name, data,
                      marked: JSON.parse(data.listOfMarkedNumber) });
      ack(fn, { status: "success", result: { ticketResult: true, rank: 1 } });
    });
  });

  httpServer.on("error", (err) => {
    console.error(`server error: ${err.message}`);
    process.exit(2);
  });
  httpServer.listen(port, "127.0.0.1", () => {
    console.log(`LISTENING ${httpServer.address().port}`);
  });
  process.stdin.on("end", () => process.exit(0));
  process.stdin.on("error", () => process.exit(0));
  process.stdin.resume();
}

main();

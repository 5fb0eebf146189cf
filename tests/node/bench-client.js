// The reference JavaScript client's side of the benchmark, one round: acknowledgement round
// trips after a warm-up, then one flood of broadcasts over one WebSocket connection to
// server.js, with the CPU time it took. Prints one JSON line with its figures.
//
//   node bench-client.js --port N [--warm-up 2000] [--round-trips 2000] [--broadcasts 50000]
"use strict";

const { io } = require("socket.io-client");

function parseArgs(argv) {
  const options = { port: 0, warmUp: 2000, roundTrips: 2000, broadcasts: 50000 };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--port") options.port = Number(argv[++i]);
    else if (argv[i] === "--warm-up") options.warmUp = Number(argv[++i]);
    else if (argv[i] === "--round-trips") options.roundTrips = Number(argv[++i]);
    else if (argv[i] === "--broadcasts") options.broadcasts = Number(argv[++i]);
    else throw new Error(`unknown option ${argv[i]}`);
  }
  if (!options.port) throw new Error("--port is required");
  return options;
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const socket = io(`http://127.0.0.1:${options.port}`, {
    transports: ["websocket"],
    reconnection: false,
    timeout: 5000,
  });
  const failTimer = setTimeout(() => {
    console.error("bench-client: timed out");
    process.exit(1);
  }, 120000);
  await new Promise((resolve, reject) => {
    socket.once("connect", resolve);
    socket.once("connect_error", reject);
  });

  for (let i = 0; i < options.warmUp; i++) await socket.emitWithAck("echo", i);
  const samples = [];
  for (let i = 0; i < options.roundTrips; i++) {
    const start = process.hrtime.bigint();
    await socket.emitWithAck("echo", i);
    samples.push(Number(process.hrtime.bigint() - start) / 1000);
  }
  samples.sort((a, b) => a - b);

  let received = 0;
  let done = null;
  socket.on("tick", () => {
    if (++received === options.broadcasts) done();
  });
  const cpuStart = process.cpuUsage();
  const sleepsStart = process.resourceUsage().voluntaryContextSwitches;
  const start = process.hrtime.bigint();
  await new Promise((resolve) => {
    done = resolve;
    socket.emit("flood", options.broadcasts);
  });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const cpu = process.cpuUsage(cpuStart);
  const sleeps = process.resourceUsage().voluntaryContextSwitches - sleepsStart;

  clearTimeout(failTimer);
  console.log(JSON.stringify({
    p50_us: percentile(samples, 0.5),
    p99_us: percentile(samples, 0.99),
    broadcasts_per_second: options.broadcasts / seconds,
    cpu_us_per_broadcast: (cpu.user + cpu.system) / options.broadcasts,
    sleeps_per_1000_broadcasts: (sleeps * 1000) / options.broadcasts,
  }));
  socket.close();
  process.exit(0);
}

main().catch((err) => {
  console.error(`bench-client: ${err.message}`);
  process.exit(1);
});

// Reads values from the page shown in the program's window, through WebKit's remote inspector
// (the program runs with WEBKIT_INSPECTOR_HTTP_SERVER set). Window tests use it only to wait for
// a state (the route, the focused field, where a control is drawn); every action stays a real key
// press or click.
//
//   node --experimental-websocket page_state.mjs HOST:PORT
//
// Reads one expression a line and answers each with one line: a string value as it is, anything
// else as JSON, or "!" and the reason when the page cannot be reached or the expression throws.
// One connection serves every question, so a question costs no start-up.
import { createInterface } from "node:readline";

const address = process.argv[2];
let socket = null;
let target = null;
let asked = null; // { id, answer }
let nextId = 1;

const reply = (line) => process.stdout.write(line.replace(/\s+/g, " ") + "\n");

function connect() {
  return new Promise((resolve, reject) => {
    const opened = new WebSocket(`ws://${address}/socket/1/1/WebPage`);
    const timer = setTimeout(() => {
      opened.close();
      reject(new Error("no page to inspect"));
    }, 5000);
    opened.onerror = () => {
      clearTimeout(timer);
      reject(new Error("cannot connect"));
    };
    opened.onclose = () => {
      socket = null;
      target = null;
      asked?.answer("!connection closed");
    };
    opened.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.method === "Target.targetCreated") {
        target = message.params.targetInfo.targetId;
        socket = opened;
        clearTimeout(timer);
        resolve();
      } else if (message.method === "Target.dispatchMessageFromTarget") {
        const answer = JSON.parse(message.params.message);
        if (asked === null || answer.id !== asked.id) return;
        if (answer.error || answer.result.wasThrown)
          asked.answer("!" + JSON.stringify(answer));
        else {
          const value = answer.result.result.value ?? null;
          asked.answer(
            typeof value === "string" ? value : JSON.stringify(value),
          );
        }
      }
    };
  });
}

async function evaluate(expression) {
  if (socket === null) await connect();
  return new Promise((resolve) => {
    const id = nextId++;
    const timer = setTimeout(() => asked?.answer("!no answer"), 5000);
    asked = {
      id,
      answer: (line) => {
        clearTimeout(timer);
        asked = null;
        resolve(line);
      },
    };
    const message = {
      id,
      method: "Runtime.evaluate",
      params: { expression, returnByValue: true },
    };
    socket.send(
      JSON.stringify({
        id,
        method: "Target.sendMessageToTarget",
        params: { targetId: target, message: JSON.stringify(message) },
      }),
    );
  });
}

for await (const expression of createInterface({ input: process.stdin })) {
  try {
    reply(await evaluate(expression));
  } catch (error) {
    reply("!" + error.message);
  }
}
process.exit(0);

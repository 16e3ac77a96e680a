import { spawn, type ChildProcess } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type BrowserContext, type Page } from "playwright-core";

const UI_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

/** The test host binary: $VURNA_TESTHOST, or the regular build's next to ui/. */
export const TESTHOST_PATH = path.resolve(
  UI_DIR,
  process.env.VURNA_TESTHOST ?? "../build/vurna-testhost",
);

/** Where screenshots for a person to look at are kept (ignored by git). */
export const ARTIFACTS_DIR = path.join(UI_DIR, "test-results");

const CHROMIUM_PATH = "/usr/bin/chromium";
const START_TIMEOUT_MS = 20_000;
const READY_LINE = /^VURNA_TESTHOST url=(\S+) key=(\S+)$/m;

export interface CommandReply {
  status: number;
  body: string;
}

/** One running test host with a database of its own in a temporary data folder. */
export class TestHost {
  private constructor(
    private readonly child: ChildProcess,
    private readonly home: string,
    readonly url: string,
    private readonly key: string,
  ) {}

  static async start(options: { savePath?: string } = {}): Promise<TestHost> {
    const home = await mkdtemp(path.join(os.tmpdir(), "vurna-e2e-"));
    const args = options.savePath === undefined ? [] : ["--save-path", options.savePath];
    const child = spawn(TESTHOST_PATH, args, {
      env: { ...process.env, HOME: home, XDG_DATA_HOME: home, XDG_CACHE_HOME: home },
      stdio: ["ignore", "pipe", "pipe"],
    });
    try {
      const { url, key } = await readReadyLine(child);
      return new TestHost(child, home, url, key);
    } catch (error) {
      child.kill("SIGKILL");
      await rm(home, { recursive: true, force: true });
      throw error;
    }
  }

  /** Calls a command straight over HTTP, as the bridge does; for seeding and checking data. */
  async post(command: string, args: Record<string, unknown> = {}): Promise<CommandReply> {
    const response = await fetch(new URL("ipc/" + encodeURIComponent(command), this.url), {
      method: "POST",
      headers: { "Content-Type": "application/json", "Vurna-Invoke-Key": this.key },
      body: JSON.stringify(args),
    });
    return { status: response.status, body: await response.text() };
  }

  /** Like post, but resolves with the parsed result and throws on any error reply. */
  async command<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
    const reply = await this.post(command, args);
    if (reply.status !== 200) {
      throw new Error(`${command} answered ${reply.status}: ${reply.body}`);
    }
    return JSON.parse(reply.body) as T;
  }

  async stop(): Promise<void> {
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const exited = new Promise((resolve) => this.child.once("exit", resolve));
      this.child.kill("SIGTERM");
      await exited;
    }
    await rm(this.home, { recursive: true, force: true });
  }
}

function readReadyLine(child: ChildProcess): Promise<{ url: string; key: string }> {
  return new Promise((resolve, reject) => {
    let stdout = "";
    let stderr = "";
    const timer = setTimeout(
      () => reject(new Error(`test host printed no ready line in time; stderr: ${stderr}`)),
      START_TIMEOUT_MS,
    );
    child.stdout?.on("data", (chunk: Buffer) => {
      stdout += chunk.toString();
      const match = READY_LINE.exec(stdout);
      if (match !== null) {
        clearTimeout(timer);
        resolve({ url: match[1], key: match[2] });
      }
    });
    child.stderr?.on("data", (chunk: Buffer) => {
      stderr += chunk.toString();
    });
    child.once("error", (error) => {
      clearTimeout(timer);
      reject(new Error(`cannot start ${TESTHOST_PATH}: ${error.message}`));
    });
    child.once("exit", (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`test host ended early (status ${code}, signal ${signal}): ${stderr}`));
    });
  });
}

/** Chromium with a fresh profile of its own, removed again by close(). */
export class Browser {
  private constructor(
    readonly context: BrowserContext,
    private readonly profile: string,
  ) {}

  static async launch(): Promise<Browser> {
    const profile = await mkdtemp(path.join(os.tmpdir(), "vurna-chromium-"));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM_PATH,
      headless: true,
      viewport: { width: 1280, height: 800 },
      // A locale unlike the page's own, so that nothing on the page leans on the browser's.
      locale: "en-US",
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
      ],
    });
    return new Browser(context, profile);
  }

  /**
   * Opens a new tab at a path of the host. `localStorage` entries are written once, before the
   * page's first script runs, and survive reloads like the real web view's storage;
   * `beforeLoad` may add init scripts of its own. Uncaught page errors are collected in `errors`.
   */
  async open(host: TestHost, pathname: string, options: OpenOptions = {}): Promise<OpenedPage> {
    const page = await this.context.newPage();
    const errors: string[] = [];
    page.on("pageerror", (error) => errors.push(error.message));
    if (options.localStorage !== undefined) {
      await page.addInitScript((entries) => {
        if (sessionStorage.getItem("vurna-e2e-seeded") === null) {
          for (const [key, value] of Object.entries(entries)) {
            localStorage.setItem(key, value);
          }
          sessionStorage.setItem("vurna-e2e-seeded", "1");
        }
      }, options.localStorage);
    }
    await options.beforeLoad?.(page);
    await page.goto(new URL(pathname, host.url).href);
    return { page, errors };
  }

  async close(): Promise<void> {
    await this.context.close();
    await rm(this.profile, { recursive: true, force: true });
  }
}

/** Waits until the splash has given way to the first-run wizard or the main screens. */
export async function waitForStart(page: Page): Promise<void> {
  await page.getByText("Cargando…").waitFor({ state: "detached" });
}

export interface OpenOptions {
  localStorage?: Record<string, string>;
  beforeLoad?: (page: Page) => Promise<void>;
}

export interface OpenedPage {
  page: Page;
  errors: string[];
}

/** A doctor profile as the first-run wizard would store it. */
export const SAMPLE_PERFIL = {
  nombre: "Ana",
  apellido: "Quispe",
  especialidad: "Medicina General",
  matricula_ministerio_salud: "MSP-12345",
  telefono: "70000000",
  email: null,
  direccion_consultorio: null,
  ciudad: "La Paz",
  membrete_tipo: "texto",
  membrete_imagen_path: null,
};

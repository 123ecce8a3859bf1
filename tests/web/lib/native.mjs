// The desktop program, headless, on a fresh device folder of the test's own: the same
// script the page runs, its screenshots read back.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { settings, temporaryFolder } from './browser.mjs';
import { decodePng } from './png.mjs';
import { shotsOf } from './verbarium_page.mjs';

// Writes files ([{ path, bytes }], paths below the device root) into a device folder.
export function writeDeviceFiles(device, files) {
  for (const file of files) {
    const target = path.join(device, ...file.path.split('/'));
    fs.mkdirSync(path.dirname(target), { recursive: true });
    fs.writeFileSync(target, file.bytes);
  }
}

// Runs `verbarium --device DIR --headless --script FILE` from a throwaway folder (where the
// shots land); resolves to { exitCode, shots: Map name -> picture, scores: Map name -> bytes
// of the data folder, device, folder, output }.
export async function runNative(scriptFile, deviceFiles = [], extraArgs = []) {
  const folder = temporaryFolder('verbarium-native-');
  const device = path.join(folder, 'device');
  fs.mkdirSync(device);
  writeDeviceFiles(device, deviceFiles);
  const { code, output } = await new Promise((resolve) => {
    execFile(settings.program,
      ['--device', device, '--headless', '--script', path.resolve(scriptFile), ...extraArgs],
      { cwd: folder, timeout: 240000 },
      (error, stdout, stderr) => resolve({
        code: error ? (typeof error.code === 'number' ? error.code : -1) : 0,
        output: stdout + stderr,
      }));
  });
  const shots = new Map();
  for (const name of shotsOf(fs.readFileSync(scriptFile, 'utf8'))) {
    const file = path.join(folder, name);
    shots.set(name, fs.existsSync(file) ? decodePng(fs.readFileSync(file)) : null);
  }
  const scores = new Map();
  const data = path.join(device, 'Program Files', 'Verbarium', 'data');
  for (const name of fs.existsSync(data) ? fs.readdirSync(data).sort() : []) {
    const file = path.join(data, name);
    if (fs.statSync(file).isFile()) scores.set(name, fs.readFileSync(file));
  }
  return { exitCode: code, shots, scores, device, folder, output };
}

// Runs a tool of the desktop build (xwf) and resolves to its output; rejects when it fails.
export function runTool(program, args) {
  return new Promise((resolve, reject) => {
    execFile(program, args, { timeout: 120000 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${path.basename(program)} ${args.join(' ')}: ${stderr || error.message}`));
      else resolve(stdout);
    });
  });
}

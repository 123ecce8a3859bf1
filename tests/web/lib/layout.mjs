// Where the program's controls are, as the real program lays them out: web_layout_probe
// runs it headless on a fresh demo device and reports what the screen kit found.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { settings, temporaryFolder } from './browser.mjs';

export const probeProgram = process.env.VERBARIUM_LAYOUT_PROBE ||
  path.join(path.dirname(settings.program), 'tests/web/web_layout_probe');

// The probe's report (see tests/web/layout_probe.cpp): rectangles [left, top, right, bottom).
export async function programLayout() {
  const device = temporaryFolder('verbarium-probe-');
  try {
    const output = await new Promise((resolve, reject) => {
      execFile(probeProgram, [device], { timeout: 120000 }, (error, stdout, stderr) =>
        (error ? reject(new Error(`web_layout_probe: ${stderr || error.message}`)) : resolve(stdout)));
    });
    return JSON.parse(output);
  } finally {
    fs.rmSync(device, { recursive: true, force: true });
  }
}

// A rectangle's middle pixel, and one of its corner pixels (cx, cy: 0 left/top, 1 right/bottom).
export const middle = ([left, top, right, bottom]) => [(left + right - 1) >> 1, (top + bottom - 1) >> 1];
export const corner = ([left, top, right, bottom], cx, cy) =>
  [cx ? right - 1 : left, cy ? bottom - 1 : top];

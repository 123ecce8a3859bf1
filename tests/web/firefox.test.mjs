// The page in Firefox ESR (lib/engine_smoke.mjs says what is checked).
import { engineSmokeTest } from './lib/engine_smoke.mjs';

await engineSmokeTest('firefox');

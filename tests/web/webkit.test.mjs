// The page in WebKitGTK, the engine of every iPhone browser (lib/engine_smoke.mjs says
// what is checked).
import { engineSmokeTest } from './lib/engine_smoke.mjs';

await engineSmokeTest('webkit');

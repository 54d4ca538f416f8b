// After the web build: the service worker with this build's file list and version, and the
// manifest beside it. Usage: node web/offline.mjs BUILD_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = path.resolve(process.argv[2] || 'build-web');
export const offlineFiles = ['index.html', 'index.js', 'index.wasm', 'index.data', 'audio-worklet.js',
                             'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'first-frame.jpg'];

fs.copyFileSync(path.join(here, 'manifest.webmanifest'), path.join(dir, 'manifest.webmanifest'));
fs.copyFileSync(path.join(here, 'audio-worklet.js'), path.join(dir, 'audio-worklet.js'));
const hash = crypto.createHash('sha256');
for (const f of offlineFiles) {
  const file = path.join(dir, f);
  if (!fs.existsSync(file)) {
    console.error(`web build: ${f} missing from ${dir}`);
    process.exit(1);
  }
  hash.update(f).update(fs.readFileSync(file));
}
const version = hash.digest('hex').slice(0, 16);
const sw = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(['./', ...offlineFiles]));
fs.writeFileSync(path.join(dir, 'sw.js'), sw);
console.log(`web build: offline files of version ${version}`);

// Screens content/blocklist.txt with npm cuss: every cuss entry that the dictionaries hold
// must be blocked or listed in cuss-reviewed.txt (read and judged innocent). Prints the
// entries that are neither, with cuss's rating (2 = most likely profane), and fails if any.
//   node screen-blocklist.mjs [american-english-large] [british-english-large]
import { readFileSync } from 'node:fs';
import { cuss } from 'cuss';

const here = new URL('.', import.meta.url);
const lines = (path) =>
  readFileSync(path, 'utf8').split('\n').map((line) => line.trim())
    .filter((line) => line && !line.startsWith('#'));
const dictionaries = process.argv.slice(2).length > 0 ? process.argv.slice(2) : [
  '/usr/share/dict/american-english-large', '/usr/share/dict/british-english-large'];

const words = new Set(dictionaries.flatMap((path) => lines(path)).filter((w) => /^[a-z]+$/.test(w)));
const blocklist = lines(new URL('../blocklist.txt', here));
const exact = new Set(blocklist.filter((entry) => !entry.endsWith('*')));
const prefixes = blocklist.filter((entry) => entry.endsWith('*')).map((entry) => entry.slice(0, -1));
const blocked = (word) => exact.has(word) || prefixes.some((prefix) => word.startsWith(prefix));
const reviewed = new Set(lines(new URL('cuss-reviewed.txt', here)));

const unscreened = Object.entries(cuss)
  .filter(([word]) => words.has(word) && !blocked(word) && !reviewed.has(word))
  .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
for (const [word, rating] of unscreened) {
  console.log(`${word}\t${rating}`);
}
const inDictionaries = Object.keys(cuss).filter((word) => words.has(word));
console.error(`cuss: ${Object.keys(cuss).length} entries, ${inDictionaries.length} in the ` +
  `dictionaries, ${inDictionaries.filter(blocked).length} blocked, ` +
  `${inDictionaries.filter((w) => reviewed.has(w)).length} reviewed as innocent, ` +
  `${unscreened.length} not screened; blocklist: ${exact.size} words, ${prefixes.length} prefixes`);
process.exitCode = unscreened.length > 0 ? 1 : 0;

// Lighthouse, for the benchmark, from the web tools' npm project (see
// browsers.mjs for why it is re-exported here).
export { default as lighthouse, desktopConfig } from "lighthouse";

// Rewrites the pictures' <use> references as copies of what they point at, so every SVG
// rasteriser we use draws the same picture: SDL2_image's (the browser's) draws no <use>, while
// librsvg (the desktop's) draws the copies exactly as it drew the references.
//
//   node scripts/flatten-pictures.js FOLDER
//
// A <use> becomes a group with the reference's transform and offset holding a copy of its
// target (ids dropped, nested references flattened too); a <use> with nothing to add becomes
// the copy itself. References inside a <clipPath> or <mask> stay: SDL2_image's rasteriser knows
// neither and would draw a copy there as a shape of its own. A path clipped by a single path
// (SDL2_image's rasteriser ignores the clip and draws all of it) becomes the two paths'
// overlap, and the clip path goes. Files with nothing to flatten are left as they are.
"use strict";
const fs = require("fs");
const path = require("path");
const { intersectPaths } = require("./path-intersection.js");

// A small XML reader for the pictures' markup: elements and attributes, no text content.
function parse(text) {
  const root = { name: "#root", attrs: [], children: [] };
  const stack = [root];
  const tag = /<(\/?)([A-Za-z][\w:.-]*)((?:\s+[\w:.-]+\s*=\s*"[^"]*")*)\s*(\/?)>|<\?[^>]*\?>|<!--[\s\S]*?-->|([^<]+)/g;
  for (let m; (m = tag.exec(text));) {
    if (m[5] !== undefined) {
      if (m[5].trim()) stack[stack.length - 1].children.push({ text: m[5] });
      continue;
    }
    if (!m[2]) continue;
    if (m[1]) { stack.pop(); continue; }
    const attrs = [...m[3].matchAll(/([\w:.-]+)\s*=\s*"([^"]*)"/g)].map((a) => [a[1], a[2]]);
    const el = { name: m[2], attrs, children: [] };
    stack[stack.length - 1].children.push(el);
    if (!m[4]) stack.push(el);
  }
  return root;
}

function write(el) {
  if (el.text !== undefined) return el.text;
  const inner = el.children.map(write).join("");
  if (el.name === "#root") return inner;
  const attrs = el.attrs.map(([k, v]) => ` ${k}="${v}"`).join("");
  return inner ? `<${el.name}${attrs}>${inner}</${el.name}>` : `<${el.name}${attrs}/>`;
}

const get = (el, key) => (el.attrs.find(([k]) => k === key) || [])[1];
function clone(el) {
  if (el.text !== undefined) return { text: el.text };
  return { name: el.name, attrs: el.attrs.filter(([k]) => k !== "id"), children: el.children.map(clone) };
}

function elements(el, visit, parent = null) {
  if (!el.children) return;
  if (parent) visit(el, parent);
  el.children.forEach((child) => elements(child, visit, el));
}

// A path clipped by a clip path of one untransformed path (itself or a <use> of one) is cut to
// their overlap; clip paths and definitions nothing refers to any more are dropped. Any other
// clip stays as it is, with a line saying so.
function unclip(root, ids, file) {
  let cut = 0;
  elements(root, (el, parent) => {
    const ref = /^url\(#([^)]+)\)$/.exec(get(el, "clip-path") || "");
    if (!ref) return;
    const clip = ids.get(ref[1]);
    const shapes = clip && clip.name === "clipPath" && clip.attrs.length === 1 ? clip.children.filter((c) => c.name) : [];
    let shape = shapes.length === 1 ? shapes[0] : null;
    if (shape && shape.name === "use" && !["x", "y", "transform"].some((k) => get(shape, k)))
      shape = ids.get((get(shape, "href") || get(shape, "xlink:href") || "").replace(/^#/, ""));
    const plain = (e) => e && e.name === "path" && get(e, "d") && !get(e, "transform");
    const overlap = plain(el) && plain(shape) ? intersectPaths(get(el, "d"), get(shape, "d")) : null;
    if (overlap === null) {
      console.log(`flatten-pictures: ${file}: the clip #${ref[1]} stays (not one plain path clipping another)`);
      return;
    }
    el.attrs = el.attrs.filter(([k]) => k !== "clip-path").map(([k, v]) => [k, k === "d" ? overlap : v]);
    if (!overlap) parent.children = parent.children.filter((c) => c !== el); // nothing of it shows
    cut++;
  });
  if (!cut) return 0;
  for (let again = true; again;) { // a clip path gone may leave the path it used unused
    again = false;
    const current = write(root);
    elements(root, (el, parent) => {
      const id = get(el, "id");
      const unused = id && !current.includes(`url(#${id})`) && !current.includes(`href="#${id}"`);
      if (unused && (el.name === "clipPath" || parent.name === "defs")) {
        parent.children = parent.children.filter((c) => c !== el);
        again = true;
      }
    });
  }
  elements(root, (el, parent) => {
    if (el.name === "defs" && !el.children.length) parent.children = parent.children.filter((c) => c !== el);
  });
  return cut;
}

function flatten(svgText, file) {
  const root = parse(svgText);
  const ids = new Map();
  (function index(el) {
    if (el.attrs && get(el, "id")) ids.set(get(el, "id"), el);
    (el.children || []).forEach(index);
  })(root);
  const unclipped = unclip(root, ids, file);
  let depth = 0;
  let flattened = 0;
  (function walk(el) {
    if (!el.children || el.name === "clipPath" || el.name === "mask") return;
    el.children = el.children.map((child) => {
      if (child.name !== "use") return child;
      const ref = (get(child, "href") || get(child, "xlink:href") || "").replace(/^#/, "");
      const target = ids.get(ref);
      if (!target) throw new Error(`${file}: <use> of an unknown #${ref}`);
      if (target.name === "symbol" || target.name === "svg") throw new Error(`${file}: <use> of a <${target.name}>`);
      const x = Number(get(child, "x") || 0), y = Number(get(child, "y") || 0);
      const transform = [get(child, "transform"), x || y ? `translate(${x} ${y})` : ""].filter(Boolean).join(" ");
      const rest = child.attrs.filter(([k]) => !["href", "xlink:href", "x", "y", "width", "height", "transform"].includes(k));
      const copy = clone(target);
      flattened++;
      if (!transform && !rest.length) return copy;
      return { name: "g", attrs: [...(transform ? [["transform", transform]] : []), ...rest], children: [copy] };
    });
    if (++depth > 10000) throw new Error(`${file}: references that never end`);
    el.children.forEach(walk);
  })(root);
  return flattened || unclipped ? write(root) : svgText;
}

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node scripts/flatten-pictures.js FOLDER");
  process.exit(2);
}
let changed = 0;
for (const name of fs.readdirSync(folder).filter((f) => f.endsWith(".svg")).sort()) {
  const file = path.join(folder, name);
  const text = fs.readFileSync(file, "utf8");
  const flat = /<use\b|clip-path=/.test(text) ? flatten(text, name) : text;
  if (flat === text) continue;
  fs.writeFileSync(file, flat.endsWith("\n") ? flat : flat + "\n");
  changed++;
}
console.log(`flatten-pictures: ${changed} pictures' references and clips written out in ${folder}`);

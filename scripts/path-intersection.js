// The overlap of two SVG paths as a path of its own, so a shape clipped by another can be
// written as plain geometry (scripts/flatten-pictures.js). Curves are cut into short straight
// pieces (far below a pixel at the sizes the pictures are drawn), the two outlines are
// intersected as polygons (Greiner and Hormann's walk along both outlines), and the result
// is written back as straight pieces.
"use strict";

const kPiecesPerCurve = 48;

// Path data to closed polygons (arrays of [x, y]), one per subpath. Arcs are refused: no
// picture clips with one.
function polygons(d) {
  const tokens = d.match(/[A-Za-z]|[-+]?(?:\d*\.\d+|\d+\.?)(?:[eE][-+]?\d+)?/g) || [];
  const out = [];
  let i = 0, command = "", x = 0, y = 0, startX = 0, startY = 0, current = null;
  let lastControl = null, lastKind = ""; // a smooth curve mirrors the control point before it
  const number = () => {
    if (i >= tokens.length || /[A-Za-z]/.test(tokens[i])) throw new Error(`path data ends early: ${d}`);
    return Number(tokens[i++]);
  };
  const lineTo = (nx, ny) => { current.push([nx, ny]); x = nx; y = ny; };
  const cubic = (x1, y1, x2, y2, x3, y3) => {
    for (let k = 1; k <= kPiecesPerCurve; k++) {
      const t = k / kPiecesPerCurve, u = 1 - t;
      current.push([u * u * u * x + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
                    u * u * u * y + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3]);
    }
    x = x3; y = y3;
  };
  while (i < tokens.length) {
    if (/[A-Za-z]/.test(tokens[i])) command = tokens[i++];
    const relative = command === command.toLowerCase();
    const ox = relative ? x : 0, oy = relative ? y : 0;
    const kind = command.toUpperCase();
    if (kind !== "M" && !current) throw new Error(`path data does not start with a move: ${d}`);
    let control = null;
    switch (kind) {
      case "M":
        x = number() + ox; y = number() + oy;
        current = [[x, y]];
        out.push(current);
        startX = x; startY = y;
        command = relative ? "l" : "L"; // pairs after a move are lines
        break;
      case "L": { const nx = number() + ox; lineTo(nx, number() + oy); break; }
      case "H": lineTo(number() + ox, y); break;
      case "V": lineTo(x, number() + oy); break;
      case "C": {
        const c = [number() + ox, number() + oy, number() + ox, number() + oy, number() + ox, number() + oy];
        control = [c[2], c[3]];
        cubic(...c);
        break;
      }
      case "S": {
        const [rx, ry] = /[CS]/.test(lastKind) ? [2 * x - lastControl[0], 2 * y - lastControl[1]] : [x, y];
        const c = [number() + ox, number() + oy, number() + ox, number() + oy];
        control = [c[0], c[1]];
        cubic(rx, ry, ...c);
        break;
      }
      case "Q": case "T": {
        const [qx, qy] = kind === "Q" ? [number() + ox, number() + oy]
          : /[QT]/.test(lastKind) ? [2 * x - lastControl[0], 2 * y - lastControl[1]] : [x, y];
        const ex = number() + ox, ey = number() + oy;
        control = [qx, qy];
        cubic(x + 2 / 3 * (qx - x), y + 2 / 3 * (qy - y), ex + 2 / 3 * (qx - ex), ey + 2 / 3 * (qy - ey), ex, ey);
        break;
      }
      case "Z":
        x = startX; y = startY;
        current = null;
        break;
      default:
        throw new Error(`path command ${command} is not handled`);
    }
    lastControl = control;
    lastKind = kind;
  }
  // Repeated points (a closing piece back to the start, a zero-length line) are dropped.
  return out.map((p) => p.filter((q, k) => {
    const r = p[(k + 1) % p.length];
    return Math.abs(q[0] - r[0]) > 1e-9 || Math.abs(q[1] - r[1]) > 1e-9;
  })).filter((p) => p.length >= 3);
}

function inside([px, py], polygon) {
  let within = false;
  for (let k = 0, j = polygon.length - 1; k < polygon.length; j = k++) {
    const [ax, ay] = polygon[k], [bx, by] = polygon[j];
    if ((ay > py) !== (by > py) && px < ax + (py - ay) * (bx - ax) / (by - ay)) within = !within;
  }
  return within;
}

// The overlap of two simple polygons: the polygons it is made of (none when they are apart).
function intersectPolygons(subject, clip) {
  const ring = (points) => points.map(([x, y]) => ({ x, y, crossing: null }));
  const s = ring(subject), c = ring(clip);
  // Every crossing of an edge of one with an edge of the other, as a vertex put on both.
  const onS = s.map(() => []), onC = c.map(() => []);
  for (let a = 0; a < s.length; a++) {
    const p = s[a], p2 = s[(a + 1) % s.length];
    for (let b = 0; b < c.length; b++) {
      const q = c[b], q2 = c[(b + 1) % c.length];
      const den = (p2.x - p.x) * (q2.y - q.y) - (p2.y - p.y) * (q2.x - q.x);
      if (Math.abs(den) < 1e-12) continue;
      const t = ((q.x - p.x) * (q2.y - q.y) - (q.y - p.y) * (q2.x - q.x)) / den;
      const u = ((q.x - p.x) * (p2.y - p.y) - (q.y - p.y) * (p2.x - p.x)) / den;
      if (t <= 0 || t >= 1 || u <= 0 || u >= 1) continue;
      const x = p.x + t * (p2.x - p.x), y = p.y + t * (p2.y - p.y);
      const vs = { x, y, alpha: t, crossing: true }, vc = { x, y, alpha: u, crossing: true };
      vs.other = vc; vc.other = vs;
      onS[a].push(vs); onC[b].push(vc);
    }
  }
  const link = (vertices, extra) => {
    const list = [];
    vertices.forEach((v, k) => { list.push(v); list.push(...extra[k].sort((m, n) => m.alpha - n.alpha)); });
    list.forEach((v, k) => { v.next = list[(k + 1) % list.length]; v.prev = list[(k + list.length - 1) % list.length]; });
    return list;
  };
  const ls = link(s, onS), lc = link(c, onC);
  const crossings = ls.filter((v) => v.crossing);
  if (!crossings.length) {
    if (inside(subject[0], clip)) return [subject];
    if (inside(clip[0], subject)) return [clip];
    return [];
  }
  // Along each outline the crossings alternate between going in and coming out of the other.
  const mark = (list, firstInside) => {
    let entering = !firstInside;
    for (const v of list) if (v.crossing) { v.entry = entering; entering = !entering; }
  };
  mark(ls, inside(subject[0], clip));
  mark(lc, inside(clip[0], subject));
  const result = [];
  for (const start of crossings) {
    if (start.visited) continue;
    const polygon = [];
    let v = start;
    do {
      v.visited = v.other.visited = true;
      const forward = v.entry;
      do {
        v = forward ? v.next : v.prev;
        polygon.push([v.x, v.y]);
      } while (!v.crossing);
      v = v.other;
    } while (!v.visited);
    result.push(polygon);
  }
  return result;
}

// Path data of the overlap of two paths of one outline each; null when either has more.
function intersectPaths(subjectData, clipData) {
  const a = polygons(subjectData), b = polygons(clipData);
  if (a.length !== 1 || b.length !== 1) return null;
  const n = (v) => String(Math.round(v * 100) / 100);
  return intersectPolygons(a[0], b[0])
    .map((p) => "M" + p.map(([x, y]) => `${n(x)} ${n(y)}`).join("L") + "z")
    .join("");
}

module.exports = { intersectPaths, polygons, intersectPolygons };

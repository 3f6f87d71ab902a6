// Paints CanvasBackend's word stream on a canvas with the 2D context, and measures text for its
// layout. Linked with --js-library; everything that holds browser objects is made on first use,
// since this library's top-level values are serialised at build time.
mergeInto(LibraryManager.library, {
  $ddCanvas: {
    canvases: {},
    measureContext: null,
    measureFont: '',
    decoder: null,
    context: function (selector) {
      var c = ddCanvas.canvases[selector];
      if (!c) {
        var element = document.querySelector(selector);
        if (!element) return null;
        c = { element: element, ctx: element.getContext('2d', { alpha: false }) };
        ddCanvas.canvases[selector] = c;
      }
      return c.ctx;
    },
    font: function (px, bold) {
      return (bold ? 'bold ' : '') + px + 'px "DejaVu Sans", sans-serif';
    },
    text: function (ptr, bytes) {
      if (!ddCanvas.decoder) ddCanvas.decoder = new TextDecoder('utf-8');
      return ddCanvas.decoder.decode(HEAPU8.subarray(ptr, ptr + bytes));
    },
    css: function (w, i) {
      var r = Math.round(Math.min(1, Math.max(0, w[i])) * 255);
      var g = Math.round(Math.min(1, Math.max(0, w[i + 1])) * 255);
      var b = Math.round(Math.min(1, Math.max(0, w[i + 2])) * 255);
      var a = Math.min(1, Math.max(0, w[i + 3]));
      return 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
    },
    roundedPath: function (ctx, x, y, w, h, r) {
      r = Math.max(0, Math.min(r, w / 2, h / 2));
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
  },

  dd_canvas_measure__deps: ['$ddCanvas'],
  dd_canvas_measure: function (ptr, bytes, px, bold) {
    if (!ddCanvas.measureContext) ddCanvas.measureContext = document.createElement('canvas').getContext('2d');
    var ctx = ddCanvas.measureContext;
    // Setting a font parses it: only when it changes.
    var font = ddCanvas.font(px, bold);
    if (ddCanvas.measureFont !== font) {
      ctx.font = font;
      ddCanvas.measureFont = font;
    }
    return ctx.measureText(ddCanvas.text(ptr, bytes)).width;
  },

  dd_canvas_paint__deps: ['$ddCanvas'],
  dd_canvas_paint: function (targetPtr, wordsPtr, count, textPtr, textBytes) {
    var ctx = ddCanvas.context(UTF8ToString(targetPtr));
    if (!ctx) return;
    var w = HEAPF32.subarray(wordsPtr >> 2, (wordsPtr >> 2) + count);
    var canvas = ctx.canvas;
    var i = 0, n, k;
    var clipped = false;
    var ring = ddCanvas.css;
    var font = '';
    ctx.save();
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    ctx.textBaseline = 'alphabetic';
    while (i < count) {
      var op = w[i++];
      switch (op) {
        case 1: // CLEAR
          ctx.fillStyle = ring(w, i);
          ctx.globalAlpha = 1;
          ctx.fillRect(0, 0, canvas.width, canvas.height);
          i += 4;
          break;
        case 2: // CLIP
          if (clipped) ctx.restore();
          font = '';  // a restore takes the font back too
          ctx.save();
          clipped = true;
          ctx.beginPath();
          ctx.rect(w[i], w[i + 1], Math.max(0, w[i + 2]), Math.max(0, w[i + 3]));
          ctx.clip();
          i += 4;
          break;
        case 3: // NO_CLIP
          if (clipped) ctx.restore();
          font = '';
          clipped = false;
          break;
        case 4: // RECT
        case 5: { // ROUNDED
          var x = w[i], y = w[i + 1], rw = w[i + 2], rh = w[i + 3];
          var radius = op === 5 ? w[i + 4] : 0;
          var rot = w[i + (op === 5 ? 5 : 4)];
          var color = i + (op === 5 ? 6 : 5);
          ctx.fillStyle = ring(w, color);
          if (rot !== 0) {
            ctx.save();
            ctx.translate(x + rw / 2, y + rh / 2);
            ctx.rotate(rot);
            x = -rw / 2;
            y = -rh / 2;
          }
          if (op === 5) {
            ddCanvas.roundedPath(ctx, x, y, rw, rh, radius);
            ctx.fill();
          } else {
            ctx.fillRect(x, y, rw, rh);
          }
          if (rot !== 0) ctx.restore();
          i = color + 4;
          break;
        }
        case 6: { // CIRCLE
          var cx = w[i], cy = w[i + 1], r = w[i + 2], ringWidth = w[i + 3];
          ctx.beginPath();
          if (ringWidth > 0) {
            ctx.strokeStyle = ring(w, i + 4);
            ctx.lineWidth = Math.min(ringWidth, r);
            ctx.arc(cx, cy, Math.max(0, r - ctx.lineWidth / 2), 0, 2 * Math.PI);
            ctx.stroke();
          } else {
            ctx.fillStyle = ring(w, i + 4);
            ctx.arc(cx, cy, Math.max(0, r), 0, 2 * Math.PI);
            ctx.fill();
          }
          i += 8;
          break;
        }
        case 7: // POLYGON
          n = w[i];
          ctx.fillStyle = ring(w, i + 1);
          i += 5;
          ctx.beginPath();
          for (k = 0; k < n; ++k) ctx.lineTo(w[i + 2 * k], w[i + 2 * k + 1]);
          ctx.closePath();
          ctx.fill();
          i += 2 * n;
          break;
        case 8: { // POLYLINE
          n = w[i];
          ctx.lineWidth = w[i + 1];
          var closed = w[i + 2] !== 0;
          ctx.strokeStyle = ring(w, i + 3);
          i += 7;
          ctx.beginPath();
          for (k = 0; k < n; ++k) ctx.lineTo(w[i + 2 * k], w[i + 2 * k + 1]);
          if (closed) ctx.closePath();
          ctx.stroke();
          i += 2 * n;
          break;
        }
        case 9: { // POLYLINE_C: one segment per colour
          n = w[i];
          ctx.lineWidth = w[i + 1];
          var closedC = w[i + 2] !== 0;
          i += 3;
          var segments = closedC ? n : n - 1;
          for (k = 0; k < segments; ++k) {
            var a = i + 6 * k, b = i + 6 * ((k + 1) % n);
            ctx.strokeStyle = ring(w, a + 2);
            ctx.beginPath();
            ctx.moveTo(w[a], w[a + 1]);
            ctx.lineTo(w[b], w[b + 1]);
            ctx.stroke();
          }
          i += 6 * n;
          break;
        }
        case 10: { // TEXT
          var tx = w[i], ty = w[i + 1], px = w[i + 2], bold = w[i + 3] !== 0;
          var fill = ring(w, i + 4);
          var outline = w[i + 8];
          var s = ddCanvas.text(textPtr + w[i + 13], w[i + 14]);
          var f = ddCanvas.font(px, bold);
          if (f !== font) {
            ctx.font = f;
            font = f;
          }
          if (outline > 0) {
            ctx.strokeStyle = ring(w, i + 9);
            ctx.globalAlpha = Math.min(1, Math.max(0, w[i + 7]));
            ctx.lineWidth = 2 * outline;
            ctx.strokeText(s, tx, ty);
            ctx.globalAlpha = 1;
          }
          ctx.fillStyle = fill;
          ctx.fillText(s, tx, ty);
          i += 15;
          break;
        }
        case 11: { // COIN
          var ccx = w[i], ccy = w[i + 1], d = w[i + 2], alpha = w[i + 3], line = w[i + 4];
          var rr = d / 2;
          ctx.globalAlpha = Math.min(1, Math.max(0, alpha));
          if (line > 0) {
            ctx.fillStyle = ring(w, i + 5);
            ctx.beginPath();
            ctx.arc(ccx, ccy, rr + line, 0, 2 * Math.PI);
            ctx.fill();
          }
          ctx.fillStyle = 'rgb(176,118,22)';
          ctx.beginPath();
          ctx.arc(ccx, ccy, rr, 0, 2 * Math.PI);
          ctx.fill();
          ctx.fillStyle = 'rgb(245,194,66)';
          ctx.beginPath();
          ctx.arc(ccx, ccy, rr * 0.8, 0, 2 * Math.PI);
          ctx.fill();
          var t = Math.max(1, rr * 0.12);
          ctx.strokeStyle = 'rgb(207,155,45)';
          ctx.lineWidth = t;
          ctx.beginPath();
          ctx.arc(ccx, ccy, rr * 0.56 - t / 2, 0, 2 * Math.PI);
          ctx.stroke();
          ctx.globalAlpha = 1;
          i += 9;
          break;
        }
        default:
          console.error('canvas painter: unknown op ' + op + ' at word ' + (i - 1));
          i = count;
      }
    }
    if (clipped) ctx.restore();
    ctx.restore();
  },
});

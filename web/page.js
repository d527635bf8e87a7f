// The page: the wizard's three steps on one screen and the sheet beside
// them. Every change goes to the module (the core compiled to WebAssembly);
// an accepted change draws the sheet again, a refused one shows the
// dialog's message and leaves the last good drawing.
"use strict";

const page = {
  module: null,
  form: null,
  timings: {},  // milliseconds of the last calls, for the benchmarks
  ready: null,
};

function call(name, types, args) {
  return page.module.ccall(name, "string", types || [], args || []);
}

function callJson(name, types, args) {
  return JSON.parse(call(name, types, args));
}

// The bytes of the module's last answer (files are bytes, not UTF-8).
function answerBytes(name, types, args) {
  const pointer = page.module.ccall(name, "number", types, args);
  const size = page.module.ccall("lumtar_size", "number", [], []);
  return page.module.HEAPU8.slice(pointer, pointer + size);
}

function $(id) { return document.getElementById(id); }

function showMessages(messages, field) {
  $("messages").textContent = (messages || []).join("\n");
  for (const input of document.querySelectorAll("input[aria-invalid]"))
    input.removeAttribute("aria-invalid");
  if (field && messages && messages.length)
    field.setAttribute("aria-invalid", "true");
}

function fillTexts(texts) {
  for (const element of document.querySelectorAll("[data-text]")) {
    const text = texts[element.dataset.text];
    if (text !== undefined) element.textContent = text;
  }
}

function fillForm() {
  const form = callJson("lumtar_form");
  page.form = form;
  document.documentElement.lang = form.language;
  $("language").value = form.language;
  fillTexts(form.texts);
  for (const name of ["latitude", "longitude", "zone_meridian", "year"])
    $(name).value = form.site[name];

  const kind = $("kind");
  kind.replaceChildren();
  for (const k of form.kinds) {
    const option = new Option(k.text, k.entry);
    kind.add(option);
  }
  kind.value = form.entry;
  const chosen = form.kinds.find((k) => k.entry === form.entry);
  const variant = $("variant");
  variant.replaceChildren();
  variant.hidden = !chosen || chosen.variants.length === 0;
  if (chosen)
    chosen.variants.forEach((text, i) => variant.add(new Option(text, i)));
  variant.value = form.variant;

  const rows = $("rows");
  rows.replaceChildren();
  for (const row of form.rows) {
    const label = document.createElement("label");
    const span = document.createElement("span");
    span.textContent = row.label;
    const input = document.createElement("input");
    input.value = row.text;
    input.dataset.id = row.id;
    input.name = row.name;
    input.inputMode = "decimal";
    input.disabled = !row.editable;
    input.title = `${row.min} … ${row.max}`;
    input.addEventListener("change", () => setField(input));
    label.append(span, input);
    rows.append(label);
  }
}

// Draws the sheet; a refusal keeps the drawing that is shown.
function draw() {
  const start = performance.now();
  const svg = call("lumtar_svg");
  const drawn = performance.now();
  if (svg === "") {
    showMessages(callJson("lumtar_messages"));
    return false;
  }
  $("sheet").innerHTML = svg;
  page.timings.svg = drawn - start;
  page.timings.shown = performance.now() - start;
  page.timings.svgBytes = svg.length;
  $("sheet").dataset.drawn = String((Number($("sheet").dataset.drawn) || 0) + 1);
  return true;
}

// Applies an answer of the module: on success the form is filled again
// (values the dialog rewrote) and the sheet drawn.
function apply(answer, field) {
  showMessages(answer.messages, answer.ok ? null : field);
  if (!answer.ok) return false;
  fillForm();
  draw();
  return true;
}

function setSite(field) {
  const start = performance.now();
  const answer = callJson("lumtar_set_site",
                          ["string", "string", "string", "string"],
                          [$("latitude").value, $("longitude").value,
                           $("zone_meridian").value, $("year").value]);
  const ok = apply(answer, field);
  page.timings.change = performance.now() - start;
  return ok;
}

function setKind() {
  const answer = callJson("lumtar_set_kind", ["number", "number"],
                          [Number($("kind").value),
                           $("variant").options.length ? Number($("variant").value) : -1]);
  return apply(answer, $("kind"));
}

function setField(input) {
  const start = performance.now();
  const answer = callJson("lumtar_set_field", ["number", "string"],
                          [Number(input.dataset.id), input.value]);
  const ok = apply(answer, input);
  page.timings.change = performance.now() - start;
  return ok;
}

const kFileNames = {
  svg: ["lumtar.svg", "image/svg+xml"],
  dxf: ["lumtar.dxf", "application/dxf"],
  hpgl: ["lumtar.plt", "application/vnd.hp-hpgl"],
  coords: ["lumtar.txt", "text/plain"],
  settings: ["lumtar.lum", "text/plain"],
};

// The bytes of a download, as the module writes the file.
function fileBytes(format) {
  if (format === "svg") return new TextEncoder().encode(call("lumtar_svg"));
  return answerBytes("lumtar_file", ["string"], [format]);
}

function download(format) {
  const bytes = fileBytes(format);
  if (bytes.length === 0) {
    showMessages(callJson("lumtar_messages"));
    return;
  }
  const [name, type] = kFileNames[format];
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// A settings or construction data file from disk.
function loadSettings(bytes) {
  const path = "/tmp/lumtar-web/loaded.lum";
  page.module.FS.writeFile(path, bytes);
  const answer = callJson("lumtar_load_settings", ["string"], [path]);
  page.module.FS.unlink(path);
  return apply(answer, $("load"));
}

function verify() {
  const table = call("lumtar_verify");
  $("verify-table").textContent = table;
  showMessages(callJson("lumtar_messages"));
  return table;
}

function bind() {
  for (const name of ["latitude", "longitude", "zone_meridian", "year"])
    $(name).addEventListener("change", () => setSite($(name)));
  $("kind").addEventListener("change", () => {
    // A new kind keeps the variant the model holds for it.
    $("variant").replaceChildren();
    setKind();
  });
  $("variant").addEventListener("change", setKind);
  $("language").addEventListener("change", () => {
    apply(callJson("lumtar_set_language", ["string"], [$("language").value]));
  });
  for (const button of document.querySelectorAll("[data-file]"))
    button.addEventListener("click", () => download(button.dataset.file));
  $("load").addEventListener("change", async () => {
    const file = $("load").files[0];
    if (file) loadSettings(new Uint8Array(await file.arrayBuffer()));
    $("load").value = "";
  });
  $("verify").addEventListener("click", verify);
}

page.ready = LumtarModule().then((module) => {
  page.module = module;
  const start = performance.now();
  const wanted = (navigator.language || "en").slice(0, 2);
  const language = [...$("language").options].some((o) => o.value === wanted)
                       ? wanted : "en";
  call("lumtar_set_language", ["string"], [language]);
  fillForm();
  bind();
  draw();
  page.timings.first = performance.now() - start;
  $("status").textContent = "";
  document.body.dataset.ready = "true";
});

// What the browser tests and the benchmarks use besides the form itself.
window.lumtarPage = {
  ready: page.ready,
  timings: page.timings,
  form: () => page.form,
  fileBytes,
  fileText: (format) => new TextDecoder("latin1").decode(fileBytes(format)),
  loadSettings,
  verify,
  draw,
};

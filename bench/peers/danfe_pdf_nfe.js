// The peer of bench_edoc_prints (BM_Danfe100Itens): @alexssmusica/node-pdf-nfe (npm) drawing
// the DANFE of the same note, tests/platform/edoc_kit/dados/danfe/nfe-autorizada.xml with its
// first product repeated up to 100 products, to a PDF file.
//
// Install it outside the repository and run from there, on one core:
//   mkdir -p /tmp/peers-danfe && cd /tmp/peers-danfe && npm install @alexssmusica/node-pdf-nfe@1.2.21
//   NODE_PATH=/tmp/peers-danfe/node_modules taskset -c 3 node bench/peers/danfe_pdf_nfe.js 100 5
// It prints, per round, the milliseconds of the DANFE drawn and written (wall and CPU) and the
// size of the file.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { gerarPDF } = require('@alexssmusica/node-pdf-nfe');

const itens = +(process.argv[2] || 100);
const rounds = +(process.argv[3] || 5);

function nota(n) {
  const xml = fs.readFileSync(path.join(__dirname, '../../tests/platform/edoc_kit/dados/danfe/nfe-autorizada.xml'), 'utf8');
  const primeiro = xml.match(/<det nItem="1">[\s\S]*?<\/det>/)[0];
  let todos = '';
  for (let i = 1; i <= n; ++i)
    todos += primeiro.replace('nItem="1"', `nItem="${i}"`);
  return xml.replace(/<det nItem="1">[\s\S]*<\/det>/, todos);
}

function escreve(doc, arquivo) {
  return new Promise((resolve, reject) => {
    const saida = fs.createWriteStream(arquivo);
    saida.on('finish', resolve);
    saida.on('error', reject);
    doc.pipe(saida);
    doc.end && !doc._ended && doc.end();
  });
}

async function main() {
  const xml = nota(itens);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'danfe-'));
  const arquivo = path.join(dir, 'danfe.pdf');
  try {
    for (let r = 0; r < rounds; ++r) {
      const started = process.hrtime.bigint(), cpu = process.cpuUsage();
      const doc = await gerarPDF(xml, { cancelada: false });
      await escreve(doc, arquivo);
      const wall = Number(process.hrtime.bigint() - started) / 1e6, used = process.cpuUsage(cpu);
      console.log(`node-pdf-nfe ${itens} items: wall ${wall.toFixed(0)} ms, CPU ${((used.user + used.system) / 1000).toFixed(0)} ms, ` +
                  `pdf ${fs.statSync(arquivo).size} bytes`);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error(e); process.exit(1); });

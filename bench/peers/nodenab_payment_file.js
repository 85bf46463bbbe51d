// The peer of bench_payment_files: nodenab (npm) writing a CNAB 240 credit file of
// `count` items (segments A and B, as the Banco do Brasil file of the benchmark has)
// from memory, with its own Bradesco multipag layout of transfers.
//
// Install nodenab outside the repository and run from there, on one core:
//   mkdir -p /tmp/peers-node && cd /tmp/peers-node && npm install nodenab
//   NODE_PATH=/tmp/peers-node/node_modules taskset -c 3 node bench/peers/nodenab_payment_file.js 10000 out.rem
// It prints the milliseconds of building the items and writing the file, wall and CPU.
const fs = require('fs');
const path = require('path');
const { Layout, Remessa, RemessaFile } = require('nodenab');

const count = +(process.argv[2] || 10000);
const out = process.argv[3] || 'nodenab.rem';
const layoutFile = path.join(path.dirname(require.resolve('nodenab/package.json')),
                             'layouts/237/240/multipag_transferencias.json');

const started = process.hrtime.bigint();
const cpuStarted = process.cpuUsage();
const layout = new Layout(237, '240', JSON.parse(fs.readFileSync(layoutFile, 'utf8')), { loadFromFile: false });
const remessa = new Remessa(layout);
remessa.header.set('tipo_inscricao', 2);
remessa.header.set('numero_inscricao', '12345678000199');
remessa.header.set('nome_empresa', 'EMPRESA DEMO LTDA');
remessa.header.set('data_geracao', '2026-12-18');
remessa.header.set('hora_geracao', '120000');
remessa.header.set('numero_sequencial', 900);
const lote = remessa.novoLote(1);
lote.header.set('lote_servico', 1);
lote.header.set('nome_empresa', 'EMPRESA DEMO LTDA');
let total = 0;
for (let i = 1; i <= count; ++i) {
    const d = lote.novoDetalhe(['segmento_c']);
    const valor = 10 + i / 100;
    total += valor;
    Object.assign(d.segmento_a, {
        lote_servico: 1, numero_registro: 2 * i - 1, codigo_movimento: 0, codigo_camara_centralizadora: 0,
        codigo_banco_favorecido: 1, agencia_favorecido: 4321, verificador_agencia_favorecido: '0',
        conta_favorecido: 100000 + i, verificador_conta_favorecido: '1', nome_favorecido: 'FORNECEDOR ' + i,
        numero_documento_empresa: 'NF ' + i, data_pagamento: '2026-12-18', quantidade_moeda: 0,
        valor_pagamento: valor.toFixed(2), numero_documento_banco: '', data_real_efetivacao: 0,
        valor_real_efetivacao: 0, codigo_finalidade_doc: '20',
    });
    Object.assign(d.segmento_b, {
        lote_servico: 1, numero_registro: 2 * i, tipo_inscricao_favorecido: 2,
        numero_inscricao_favorecido: '12345678000199', logradouro_favorecido: 'RUA DAS FLORES',
        numero_favorecido: 100, cidade_favorecido: 'SAO PAULO', cep_favorecido: 1000, sufixo_cep_favorecido: 0,
        sigla_uf_favorecido: 'SP', data_vencimento: '2026-12-18', valor_documento: valor.toFixed(2),
    });
    lote.inserirDetalhe(d);
}
lote.trailer.set('lote_servico', 1);
lote.trailer.set('quantidade_registros', 2 * count + 2);
lote.trailer.set('somatoria_valores', total.toFixed(2));
remessa.inserirLote(lote);
remessa.trailer.set('quantidade_lotes', 1);
remessa.trailer.set('quantidade_registros', 2 * count + 4);
fs.writeFileSync(out, new RemessaFile(remessa).generate(), 'latin1');
const ms = Number(process.hrtime.bigint() - started) / 1e6;
const cpu = process.cpuUsage(cpuStarted);
console.log(`nodenab ${count} credits: ${ms.toFixed(1)} ms, CPU ${((cpu.user + cpu.system) / 1000).toFixed(1)} ms`);

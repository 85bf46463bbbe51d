// The peer of bench_soap: node-soap (npm "soap") calling EnviarLote of lote.wsdl
// with a batch of `count` products of five fields, over a transport that
// answers at once with the same batch, so that a run writes the request
// envelope and reads the reply into objects, as our client does.
//
// Install node-soap outside the repository and run from there, on one core:
//   mkdir -p /tmp/peers-soap && cd /tmp/peers-soap && npm install soap@1.13.0
//   NODE_PATH=/tmp/peers-soap/node_modules taskset -c 3 node bench/peers/soap_lote.js 10000 5
// It prints, per round, the milliseconds of the call (wall and CPU), the sizes of
// the request and the reply, and the growth of the heap and of the resident set.
const path = require('path');
const soap = require('soap');

const count = +(process.argv[2] || 10000);
const rounds = +(process.argv[3] || 5);

function product(i) {
  return { Codigo: 1000000 + i, Descricao: 'Produto número ' + i, Perecivel: i % 2 === 0, Peso: i * 0.25,
           Valor: (i * 3).toString() + '.45' };
}

function replyOf(n) {
  let items = '';
  for (let i = 0; i < n; ++i) {
    const p = product(i);
    items += '<a:Produto><a:Codigo>' + p.Codigo + '</a:Codigo><a:Descricao>' + p.Descricao +
             '</a:Descricao><a:Perecivel>' + p.Perecivel + '</a:Perecivel><a:Peso>' + p.Peso +
             '</a:Peso><a:Valor>' + p.Valor + '</a:Valor></a:Produto>';
  }
  return '<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>' +
         '<EnviarLoteResponse xmlns="http://tempuri.org/"><EnviarLoteResult ' +
         'xmlns:a="http://schemas.datacontract.org/2004/07/Bench.Lote"><a:Produtos>' + items +
         '</a:Produtos></EnviarLoteResult></EnviarLoteResponse></s:Body></s:Envelope>';
}

async function main() {
  const reply = replyOf(count);
  let request = '';
  const httpClient = {
    request(url, data, callback) {
      request = data;
      callback(null, { status: 200, headers: {}, data: reply }, reply);
    },
  };
  const client = await soap.createClientAsync(path.join(__dirname, 'lote.wsdl'), { httpClient });
  const lote = { Produtos: { Produto: [] } };
  for (let i = 0; i < count; ++i)
    lote.Produtos.Produto.push(product(i));
  for (let r = 0; r < rounds; ++r) {
    global.gc && global.gc();
    const heap = process.memoryUsage().heapUsed, rss = process.memoryUsage().rss;
    const started = process.hrtime.bigint(), cpu = process.cpuUsage();
    const [result] = await client.EnviarLoteAsync({ lote });
    const wall = Number(process.hrtime.bigint() - started) / 1e6, used = process.cpuUsage(cpu);
    const items = result.EnviarLoteResult.Produtos.Produto.length;
    console.log(`node-soap ${items} items: wall ${wall.toFixed(0)} ms, CPU ${((used.user + used.system) / 1000).toFixed(0)} ms, ` +
                `request ${request.length} chars, reply ${reply.length} chars, heap +${((process.memoryUsage().heapUsed - heap) / 1048576).toFixed(1)} MB, ` +
                `rss +${((process.memoryUsage().rss - rss) / 1048576).toFixed(1)} MB`);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });

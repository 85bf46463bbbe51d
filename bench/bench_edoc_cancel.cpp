// The NF-e cancellation over the e-document server: 50 authorised notes of one selection
// cancelled in one run (claim, the package's registration, the cancel post, the consultation,
// the cancellation XML and the state), the server answered in process so the network is left
// out. Goal: under 2 s for the 50. And the print road's merge of 50 documents of 200 KB into
// one PDF, in their order. Goal: under 1 s.
#include "edoc/server/cancelamento/CancelamentoNFe.h"

#include "core/FuncoesSql.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/system/SeloSegredo.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace torka;

namespace {

// Cancels a whole selection of notes against an in-process server, and separately merges a set of
// generated PDFs. The first benchmark builds one Bancada, whose client sends its requests to
// Servidor. Chave links the two sides: the key stored in a note's row comes back in the query URL,
// and Servidor writes it into the reply. Restaura must run before each pass, because a pass leaves
// the notes cancelled, and a count afterwards turns an incomplete pass into an error. The merge
// shares nothing with this but kNotas, and its input files are written before the timing starts.
constexpr int kNotas = 50;

QByteArray Dado(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/manager/")) + QString::fromLatin1(nome));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Builds a 44-digit key: 25 fixed digits, i in nine digits, a 1, i in eight digits and a final 1.
// The zero padding keeps the length constant, and Servidor relies on it when it cuts 44 characters
// out of the URL. Chave(8) ends in 000000008 1 00000008 1.
QString Chave(int i)
{
    return QStringLiteral("3526101234567800019555001") + QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')) +
           QStringLiteral("1") + QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + QStringLiteral("1");
}

// The server's replies: the cancel post's acceptance, the note consulted as cancelled (its own
// key put in the recorded reply) and the cancellation XML.
net::HttpResponse Servidor(const net::HttpRequest& r)
{
    // Read on the first request and kept, so later requests cost no disk access.
    static const QByteArray cancela = Dado("cancela_nfe.txt"), consulta = Dado("consulta_cancelada.txt"),
                            xml = Dado("xml_cancelamento.txt");
    // Has to be the key exactly as it stands in the recorded consultation, or the replacement
    // below finds nothing and every note gets the same key back. It equals Chave(8).
    static const QByteArray chaveGravada = "35261012345678000195550010000000081000000081";
    net::HttpResponse resposta;
    resposta.status = 200;
    if (r.method == "POST")
        resposta.body = cancela;
    else if (r.url.contains(QLatin1String("xmlcancdestinatario")))
        resposta.body = xml;
    else {
        // The 6 added below is the length of "chave=", so the cut starts at the key's first digit.
        // A URL without that parameter gets the recorded reply unchanged.
        const qsizetype i = r.url.indexOf(QLatin1String("chave="));
        resposta.body = consulta;
        if (i >= 0)
            resposta.body.replace(chaveGravada, r.url.mid(i + 6, 44).toLatin1());
    }
    return resposta;
}

// The folder is declared first and so destroyed last, after the client and the database whose file
// lies in it.
struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    edoc::ClienteManager cliente{Servidor};

    Bancada()
    {
        // Comes before SelaSegredo seals the password for the parameters row, so that the sealing
        // works with the key file in this temporary folder.
        system::DefineArquivoChaveSegredos(dir.filePath(QStringLiteral("segredos.chave")));
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'DEMO', '12345678000195', 'SP')");
        dono->exec("INSERT INTO torka_mat__estado (uf, codigo_orgao_sefaz, fuso_horario) VALUES ('SP', 35, '-03:00')");
        dono->exec(("INSERT INTO torka_nfe__parametros (codigo_empresa, mensageiro, edoc_host, edoc_porta, edoc_grupo, "
                    "edoc_usuario, edoc_senha, edoc_delimitador, edoc_host_http_permitido) VALUES (1, 'M', '127.0.0.1', 1, "
                    "'grupo1', 'usuario1', '" +
                    system::SelaSegredo(QStringLiteral("s3cr3t"), QStringLiteral("EDOC_SENHA")).toStdString() +
                    "', '|', '127.0.0.1')")
                       .c_str());
        // One i ties three rows together: for i = 3, note 7003 and its outgoing note 7003 both
        // lead to order 3. The states 'A' and 'F' are the ones Restaura puts back.
        for (int i = 1; i <= kNotas; ++i) {
            dono->exec(("INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, "
                        "codigo_empresa, forma_emissao, chave_acesso) VALUES (" +
                        std::to_string(7000 + i) + ", " + std::to_string(i) + ", '1', 'A', 1, 1, '" + Chave(i).toStdString() +
                        "')")
                           .c_str());
            dono->exec(("INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, "
                        "id_nota_fiscal) VALUES (" +
                        std::to_string(7000 + i) + ", 1, " + std::to_string(i) + ", " + std::to_string(7000 + i) + ")")
                           .c_str());
            dono->exec(("INSERT INTO torka_ven__pedido (sequencial_pedido, situacao) VALUES (" + std::to_string(i) + ", 'F')")
                           .c_str());
        }
        // The connection is handed over here, so rows inserted through dono have to come before
        // this line. The client is configured after it, from the parameters row of company 1.
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        RegistraFuncoesSql();
        if (auto falha = cliente.configurar(edoc::LeParametrosManager(1)))
            qFatal("%s", qPrintable(*falha));
    }
    ~Bancada() { system::DefineArquivoChaveSegredos(QString()); }

    // The notes authorised again, their registration and undone sales wiped.
    void Restaura()
    {
        db::Query q;
        // No statement has a WHERE: the tables hold only this benchmark's rows, so whole tables
        // are reset.
        for (const char* sql :
             {"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', DATA_REGISTRO_CANCELAMENTO = NULL, XML_CANCELAMENTO = NULL",
              "UPDATE TORKA_VEN.PEDIDO SET SITUACAO = 'F'", "UPDATE TORKA_MAT.NOTA_SAIDA SET SITUACAO = NULL"}) {
            q.SQL().SetText(QString::fromLatin1(sql));
            q.ExecSQL();
        }
        if (database->InTransaction())
            database->Commit();
    }
};

void BM_CancelaCinquentaNFe(benchmark::State& state)
{
    // Static, so the database is built once, outside the timed loop, however often the library
    // calls this function.
    static Bancada b;
    auto silencio = [](const QString&, const QColor&) {};
    for (auto _ : state) {
        state.PauseTiming();
        b.Restaura();
        // Opened after Restaura, so the selection reads the notes as authorised again.
        db::Query selecao;
        selecao.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, "
                                             "CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL"));
        selecao.Open();
        edoc::EnvioNFe consulta(b.cliente, silencio, [](const QString&) {});
        edoc::CancelamentoNFe cancelamento(b.cliente, consulta, silencio, [](const QString&) {});
        // Answers in the user's place: the reason and the options are passed on at once, so no
        // window waits inside the timed call.
        cancelamento.mostrarDialogo = [&cancelamento] {
            cancelamento.dadosCancelamento(QStringLiteral("Cliente desistiu da compra"), QStringLiteral("D"), 0, 0, 0, true);
        };
        state.ResumeTiming();
        cancelamento.gerenciaCancelamento(selecao);
        state.PauseTiming();
        db::Query conta;
        conta.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_NFE.NOTA_FISCAL WHERE SITUACAO = 'C'"));
        conta.Open();
        if (conta.Fields(0).AsFloat() != kNotas)
            state.SkipWithError("not every note was cancelled");
        // The library stops the timer itself when the loop ends, so it has to be running again at
        // the end of each pass.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
// A fixed count of three passes also limits how often the untimed restoring runs.
BENCHMARK(BM_CancelaCinquentaNFe)->Unit(benchmark::kMillisecond)->Iterations(3);

// A one-page PDF of about 200 KB (its content stream padded with comment lines), with a
// correct cross-reference table.
void EscrevePdf(const QString& caminho, int numero)
{
    std::string conteudo = "BT /F1 12 Tf 72 720 Td (Documento " + std::to_string(numero) + ") Tj ET\n";
    // Stops at the first size of 204,800 bytes or more, so the stream exceeds that by less than
    // one filler line.
    while (conteudo.size() < 200 * 1024)
        conteudo += "% linha de preenchimento do documento para o tamanho de uma DANFE com imagens\n";
    // The position in this array is the object number less one, and the references inside the
    // texts depend on it: the catalog must stay first for /Root 1 0 R, the content fourth for
    // /Contents 4 0 R.
    const std::string objetos[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> posicoes;
    for (size_t i = 0; i < std::size(objetos); ++i) {
        // Taken before the object is appended, so it is the offset of its "n 0 obj" line. The
        // first is 9, the length of the header line.
        posicoes.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // One entry more than there are objects, because entry 0 is the head of the free list: five
    // objects give "0 6".
    pdf += "xref\n0 " + std::to_string(std::size(objetos) + 1) + "\n0000000000 65535 f \n";
    for (size_t p : posicoes) {
        // A cross-reference entry is exactly 20 bytes, the space before the line feed included;
        // the 21st holds the terminating zero.
        char linha[21];
        std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
        pdf += linha;
    }
    pdf += "trailer\n<< /Size " + std::to_string(std::size(objetos) + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    QFile f(caminho);
    // Opened without text mode, since a translated line end would shift the recorded offsets.
    f.open(QIODevice::WriteOnly);
    f.write(pdf.data(), static_cast<qint64>(pdf.size()));
}

void BM_MesclaCinquentaPdfs(benchmark::State& state)
{
    QTemporaryDir dir;
    QStringList arquivos;
    for (int i = 1; i <= kNotas; ++i) {
        arquivos << dir.filePath(QStringLiteral("danfe%1.pdf").arg(i));
        EscrevePdf(arquivos.last(), i);
    }
    const QString destino = dir.filePath(QStringLiteral("impressao.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(MesclaPDFEm(arquivos, destino));
    // Counts the nominal 200 KB a file, 10,240,000 bytes a pass, a little under the real size.
    state.SetBytesProcessed(state.iterations() * kNotas * 200 * 1024);
}
BENCHMARK(BM_MesclaCinquentaPdfs)->Unit(benchmark::kMillisecond);

} // namespace

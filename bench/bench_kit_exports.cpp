// The kit manager after invoicing: a shipment file of 2,000 items in each layout type (fixed,
// ";", ",", "|", JSON, CSV), read from the embedded database; and the carrier's mails of a
// 50-note load (one address, five notices) queued with each note's XML and DANFE (the DANFE
// stands in as a small PDF file: its printing is the kit's benchmark). Goals: each file under
// 300 ms; the mails under 1 s.
#include "edoc/kit/expedicao/EmailTransportadoraKit.h"
#include "edoc/kit/expedicao/ExportacaoKit.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"
#include "UsuarioJoao.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace torka;

namespace {

constexpr int kItens = 2000;
constexpr int kNotas = 50;

struct Campo {
    const char *campo, *descricao, *formato;
};
const Campo kCampos[] = {
    {"NUMERO_NOTA", "Nota", "XXXXXXXXXX"},           {"CODIGO_PRODUTO", "Produto", "XXXXXXXXXX"},
    {"DESCRICAO_PRODUTO", "Descrição", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"}, {"LOTE", "Lote", "XXXXXXXXXX"},
    {"QUANTIDADE", "Quantidade", "99999"},           {"PESO_LIQUIDO", "Peso Líquido", "9999,999"},
    {"PESO_BRUTO", "Peso Bruto", "0000,000"},        {"DATA_PRODUCAO", "Data Produção", "yyyymmdd"},
    {"HORA_LEITURA", "Hora Leitura", "HH24:MI"},     {"TEXTO_FIXO_1", "Texto Fixo 1", "SIF 1234"},
};

QString chave(int nota) { return QStringLiteral("3526%1").arg(nota, 40, 10, QLatin1Char('0')); }

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    db::MemoryDataset selecao;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
        dono->exec("BEGIN");
        int ordem = 1;
        for (const Campo& c : kCampos) {
            dono->exec((std::string("INSERT INTO torka_ven__exp_expedicao_campo (campo, descricao) VALUES ('") + c.campo + "', '" +
                        c.descricao + "')")
                           .c_str());
            dono->exec((std::string("INSERT INTO torka_ven__layout_exp_rec_campos VALUES (1, '") + c.campo + "', '" + c.formato + "', " +
                        std::to_string(ordem++) + ")")
                           .c_str());
        }
        for (int i = 1; i <= kItens; ++i)
            dono->exec(("INSERT INTO torka_ven__expedicao_leitura_item (id_expedicao_leitura_item, id_nota_fiscal, numero_nota, "
                        "codigo_produto, descricao_produto, lote, quantidade, peso_liquido, peso_bruto, data_producao, hora_leitura) VALUES (" +
                        std::to_string(i) + ", 7001, '123', 'P" + std::to_string(i % 97) + "', 'PICANHA; MATURADA \"VACUO\"', 'L" +
                        std::to_string(i % 13) + "', " + std::to_string(1 + i % 4) + ", " + std::to_string(10 + (i % 500) / 100.0) +
                        ", " + (i % 7 ? std::to_string(11 + (i % 500) / 100.0) : std::string("NULL")) +
                        ", '2026-12-18 00:00:00', '2026-12-19 08:30:00')")
                           .c_str());
        // The load of 50 notes of carrier 5 with one address.
        dono->exec("INSERT INTO torka_fis__empresa (codigo_empresa, razao_social, mail_faturamento_saida) VALUES (1, 'FRIGORIFICO DEMO LTDA', "
                   "'faturamento@frigorifico.com.br')");
        dono->exec("INSERT INTO torka_ven__transportadora (sequencial_transportadora, id_entidade, razao_social, enviar_email_transportadora, "
                   "id_auto_texto) VALUES (5, 50, 'TRANSPORTES RAPIDO', 1, 20)");
        dono->exec("INSERT INTO torka__auto_texto (id_auto_texto, assunto, mensagem, id_processo_notificacao) VALUES (20, "
                   "'Romaneio <sequencial_romaneio>', '<lista_dados_notas>', 4)");
        dono->exec("INSERT INTO torka_ven__entidade_email (id_entidade_email, id_entidade, email, tipo_mail) VALUES (11, 50, 'a@rapido.com.br', 'FA')");
        dono->exec("INSERT INTO torka_ven__romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, sequencial_transportadora) "
                   "VALUES (600, 1, 'ABC1D23', 5)");
        for (int i = 1; i <= kNotas; ++i) {
            dono->exec(("INSERT INTO torka_nfe__nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao, codigo_empresa, chave_acesso, "
                        "valor_total) VALUES (" + std::to_string(8000 + i) + ", " + std::to_string(i) + ", '1', 'A', 1, '" +
                        chave(i).toStdString() + "', 100.5)")
                           .c_str());
            dono->exec(("INSERT INTO torka_mat__nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, data_emissao, "
                        "sequencial_romaneio, id_nota_fiscal, peso_bruto) VALUES (" + std::to_string(8000 + i) + ", 1, " +
                        std::to_string(i) + ", " + std::to_string(900 + i) + ", '2026-10-05 00:00:00', 600, " + std::to_string(8000 + i) +
                        ", 1250.5)")
                           .c_str());
        }
        dono->exec("COMMIT");
        database = bench::AbreComoJoao(std::move(dono), arquivo);
        selecao.AddField(QStringLiteral("id_nota_fiscal"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("situacao"), db::FieldType::String, 1);
        selecao.AddField(QStringLiteral("codigo_empresa"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("chave_acesso"), db::FieldType::String, 44);
        selecao.AddField(QStringLiteral("arquivo_nfe"), db::FieldType::Memo);
        selecao.Open();
        const QString xml = QStringLiteral("<nfeProc>") + QString(20000, QLatin1Char('x')) + QStringLiteral("</nfeProc>");
        for (int i = 1; i <= kNotas; ++i) {
            selecao.Append();
            selecao.Fields(0).SetValue(8000.0 + i);
            selecao.Fields(1).SetValue(QStringLiteral("A"));
            selecao.Fields(2).SetValue(1.0);
            selecao.Fields(3).SetValue(chave(i));
            selecao.Fields(4).SetValue(xml);
            selecao.Post();
        }
    }
};

Bancada& bancada()
{
    static Bancada b;
    return b;
}

void EscreveArquivo(benchmark::State& state, const char* tipo)
{
    Bancada& b = bancada();
    const QString saida = b.dir.filePath(QStringLiteral("EXPEDICAO_NF123"));
    QString sql = QStringLiteral("SELECT");
    QStringList nomes;
    std::vector<edoc::expedicao::CampoLayout> campos;
    for (const Campo& c : kCampos) {
        sql += (nomes.isEmpty() ? QStringLiteral(" V.") : QStringLiteral(", V.")) + QString::fromLatin1(c.campo);
        nomes << QString::fromUtf8(c.descricao);
        campos.push_back({QString::fromLatin1(c.campo), QString::fromUtf8(c.descricao), QString::fromLatin1(c.formato)});
    }
    sql += QStringLiteral(" FROM TORKA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V WHERE V.ID_NOTA_FISCAL = 7001");
    const bool texto = QByteArray("FPTI").contains(tipo);
    for (auto _ : state) {
        db::Query dados;
        dados.SQL().SetText(sql);
        dados.Open();
        if (texto) {
            edoc::expedicao::gerarArquivoLayoutTexto(dados, QString::fromLatin1(tipo), 1, saida, nomes);
        } else {
            edoc::expedicao::ArquivoExpedicao escritor;
            escritor.numeroNuloComoZero = true;
            escritor.escreverArquivoLayout(dados, QString::fromLatin1(tipo), campos, saida);
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(saida).size());
    state.SetItemsProcessed(state.iterations() * kItens);
}

void BM_ArquivoFixo(benchmark::State& s) { EscreveArquivo(s, "F"); }
void BM_ArquivoPontoEVirgula(benchmark::State& s) { EscreveArquivo(s, "P"); }
void BM_ArquivoVirgula(benchmark::State& s) { EscreveArquivo(s, "T"); }
void BM_ArquivoBarra(benchmark::State& s) { EscreveArquivo(s, "I"); }
void BM_ArquivoJson(benchmark::State& s) { EscreveArquivo(s, "J"); }
void BM_ArquivoCsv(benchmark::State& s) { EscreveArquivo(s, "E"); }
BENCHMARK(BM_ArquivoFixo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivoPontoEVirgula)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivoVirgula)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivoBarra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivoJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArquivoCsv)->Unit(benchmark::kMillisecond);

void BM_EmailsTransportadora(benchmark::State& state)
{
    Bancada& b = bancada();
    const edoc::expedicao::ExportaDanfe danfe = [](const QString&, const QString& pdf) {
        QFile f(pdf);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(30000, 'p'));
    };
    QStringList linhas;
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Query limpa;
            limpa.SQL().SetText(QStringLiteral("DELETE FROM TORKA.NOTIFICACAO_ANEXO"));
            limpa.ExecSQL();
            limpa.SQL().SetText(QStringLiteral("DELETE FROM TORKA.NOTIFICACAO"));
            limpa.ExecSQL();
        }
        state.ResumeTiming();
        edoc::expedicao::EnviarEmailTransportadora(b.selecao, danfe, [&linhas](const QString& t, const QColor&) { linhas << t; });
    }
    db::Query conta;
    conta.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO_ANEXO"));
    conta.Open();
    state.counters["anexos"] = conta.Fields(0).AsFloat();
    if (conta.Fields(0).AsInteger() != 2 * kNotas)
        state.SkipWithError(qPrintable(QStringLiteral("the notices did not carry every note's files: ") + linhas.mid(0, 6).join(QLatin1Char('|'))));
}
BENCHMARK(BM_EmailsTransportadora)->Unit(benchmark::kMillisecond);

} // namespace

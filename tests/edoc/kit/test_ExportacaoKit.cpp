// The shipment files of the kit manager: the text types by position of the layout's formats
// (golden lines from the documented cases), the JSON read back and the CSV with names holding
// a quote, the file mailed once per invoicing address and removed, and the refusals.
#include "../EdocFixture.h"

#include "edoc/kit/expedicao/ExportacaoKit.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/faturamento/FormatosExpedicao.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/TextCodec.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace torka::edoc::testing {
namespace {

using namespace expedicao;

class ExportacaoKitTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono({
            "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('DATA_PRODUCAO', 'Data Produção')",
            "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('CODIGO_PRODUTO', 'Código \"Produto\"')",
            "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('TEXTO_FIXO_1', 'Texto Fixo 1')",
            "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('PESO_LIQUIDO', 'Peso Líquido')",
            "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('PESO_BRUTO', 'Peso Bruto')",
            "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('DESCRICAO_PRODUTO', 'Descrição')",
            // Offered but not a column of the data view.
            "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('ID_ENTIDADE', 'Entidade')",
            "INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, ATIVO, FORMATO) VALUES (2, 'KIT', 1, 1, 'F')",
            "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (2, 'DATA_PRODUCAO', 'yyyymmdd', 1)",
            "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (2, 'CODIGO_PRODUTO', 'XXXXXXXX', 2)",
            "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (2, 'TEXTO_FIXO_1', 'A;B', 3)",
            "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (2, 'PESO_LIQUIDO', '999,99', 4)",
            "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (2, 'PESO_BRUTO', '000,00', 5)",
            "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (2, 'DESCRICAO_PRODUTO', 'XXXXXXXXXXXXXXXXXXXX', 6)",
            "INSERT INTO TORKA_VEN.EXPEDICAO_LEITURA_ITEM (ID_EXPEDICAO_LEITURA_ITEM, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO_PRODUTO, "
            "PESO_LIQUIDO, PESO_BRUTO, DATA_PRODUCAO) VALUES (1, 7001, 'P1', 'CORTE; \"ESPECIAL\"', 12.5, NULL, DATE '2024-02-01')",
            "INSERT INTO TORKA_VEN.EXPEDICAO_LEITURA_ITEM (ID_EXPEDICAO_LEITURA_ITEM, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO_PRODUTO, "
            "PESO_LIQUIDO, PESO_BRUTO, DATA_PRODUCAO) VALUES (2, 7001, 'P2', 'ALCATRA', NULL, 3, DATE '2024-02-02')",
            "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 40, 'fat@cliente.com.br', 'FA')",
            "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 40, 'exp@cliente.com.br', 'FA')",
        });
        kit.exibirLog = [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? QStringLiteral("R:") : QString()) + t; };
        kit.enviarEmailExpedicao = [this](const QString& arquivo, const QString& email, double empresa, const QString& numero,
                                          const QString& nota) {
            QFile f(arquivo);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
            enviados << QStringLiteral("%1|%2|%3|%4|%5").arg(QFileInfo(arquivo).fileName(), email).arg(empresa).arg(numero, nota);
            conteudo = f.readAll();
            return true;
        };
    }
    void Formato(const char* f)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = '%1' WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 2")
                            .arg(QString::fromLatin1(f)));
    }
    void Envia(double entidade = 40)
    {
        db::Query campos;
        ArquivoExpedicao::abrirCamposLayout(campos, 2);
        kit.enviarArquivoExpedicao(campos, QStringLiteral("123"), 1, QStringLiteral("CLIENTE"), 2, 7001, entidade);
    }
    // A row of the documented cases, one column more than the layout has fields.
    static void Linha(db::MemoryDataset& d)
    {
        d.AddField(QStringLiteral("Data Produção"), db::FieldType::String, 20);
        d.AddField(QStringLiteral("Código"), db::FieldType::String, 20);
        d.AddField(QStringLiteral("Texto Fixo 1"), db::FieldType::String, 20);
        d.AddField(QStringLiteral("Peso Líquido"), db::FieldType::Float);
        d.AddField(QStringLiteral("Peso Bruto"), db::FieldType::Float);
        d.AddField(QStringLiteral("Descrição"), db::FieldType::String, 20);
        d.AddField(QStringLiteral("Lote"), db::FieldType::String, 20);
        d.Open();
        d.Append();
        d.Fields(0).SetValue(QStringLiteral("01/02/2024"));
        d.Fields(1).SetValue(QStringLiteral("ABC"));
        d.Fields(5).SetValue(QStringLiteral("1,5"));
        d.Fields(6).SetValue(QStringLiteral("L1"));
        d.Post();
    }
    QByteArray Escreve(db::Dataset& dados, const char* formato)
    {
        const QString caminho = dir.filePath(QStringLiteral("saida.txt"));
        gerarArquivoLayoutTexto(dados, QString::fromLatin1(formato), 2, caminho);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    ExportacaoKit kit;
    QStringList log, enviados;
    QByteArray conteudo;
};

TEST_F(ExportacaoKitTeste, TheTextTypesByTheLayoutsFormats)
{
    EXPECT_EQ(formatoLayoutArquivo(2), QStringLiteral("F"));
    EXPECT_EQ(formatoLayoutArquivo(99), QString());
    struct Caso {
        const char* formato;
        QByteArray linha;
    };
    // The date in eight digits; "ABC" padded to the format; a fixed text's separator a blank
    // in ";"; a null number under "999,99" a blank (empty when separated), under "000,00" the
    // formatted zero; "1,5" as "1.5" in the separated types; the column past the layout's
    // fields empty in the fixed type.
    const Caso casos[] = {
        {"F", "20240201ABC     A;B 000,001,5" + QByteArray(17, ' ') + "\r\n"},
        {"P", "20240201;ABC;A B;;000,00;1.5;L1\r\n"},
        {"I", "20240201|ABC|A;B||000,00|1.5|L1\r\n"},
        {"T", "20240201,ABC,A;B,,000.00,1.5,L1\r\n"},
        {"X", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formato);
        db::MemoryDataset dados;
        Linha(dados);
        EXPECT_EQ(Escreve(dados, c.formato), c.linha);
    }
    db::MemoryDataset vazio;
    Linha(vazio);
    vazio.First();
    vazio.Delete();
    EXPECT_EQ(Escreve(vazio, "P"), QByteArray());
    QString r;
    completarComBrancos(QStringLiteral("XXXX"), Variant(QStringLiteral("ABCDEF")), r);
    EXPECT_EQ(r, QStringLiteral("ABCD"));
    completarComBrancos(QString(), Variant(QStringLiteral("ABC")), r);
    EXPECT_EQ(r, QString());
    EXPECT_EQ(formatarNumeroSQL(1234.5, QStringLiteral("99999,99")), QStringLiteral("1234,5"));
    EXPECT_EQ(formatarNumeroSQL(7, QStringLiteral("0000")), QStringLiteral("0007"));
    EXPECT_EQ(formatarDataSQL(QStringLiteral("01/02/2024 13:45:00"), QStringLiteral("HH24MI")), QStringLiteral("1345"));
}

// Date patterns and digit places, as layouts use them.
TEST_F(ExportacaoKitTeste, DatePatternsAndDigitPlaces)
{
    struct Caso {
        const char* texto;
        const char* padrao;
        const char* esperado;  // nullptr: not a date
    };
    const Caso datas[] = {
        {"01/02/2024", "yyyymmdd", "20240201"},  {"01/02/2024", "dd.mm.yy", "01.02.24"},
        {"1/2/2024", "ddmmyyyy", "01022024"},    {"31/12/2023", "yyyy-mm-dd", "2023-12-31"},
        {"30/02/2024", "yyyymmdd", nullptr},     {"2024-02-01", "yyyymmdd", nullptr},
        {"ABC", "yyyymmdd", nullptr},
    };
    for (const Caso& c : datas) {
        SCOPED_TRACE(c.texto);
        const auto r = comoData(QString::fromLatin1(c.texto), QString::fromLatin1(c.padrao));
        if (c.esperado)
            EXPECT_EQ(r, QString::fromLatin1(c.esperado));
        else
            EXPECT_FALSE(r.has_value());
    }
    const Caso mascaras[] = {
        {"12345678000195", "99.999.999/9999-99", "12.345.678/0001-95"},
        {"12.345", "99.999-9", "12.345- "},
        {"0042", "0000", "0042"},
    };
    for (const Caso& c : mascaras)
        EXPECT_EQ(aplicarMascaraEdicao(QString::fromLatin1(c.padrao), QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado));
}

// JSON: one object per item, a number as a number, names and values holding quotes read back.
TEST_F(ExportacaoKitTeste, TheJsonReadsBackAndIsMailedToEachAddress)
{
    Formato("J");
    Envia();
    EXPECT_EQ(kit.FcontrolaExibicaoMSGExpedicao, 1);
    EXPECT_EQ(enviados, (QStringList{QStringLiteral("EXPEDICAO_NF123.json|exp@cliente.com.br|1|123|7001"),
                                     QStringLiteral("EXPEDICAO_NF123.json|fat@cliente.com.br|1|123|7001")}));
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(QString::fromLatin1(conteudo).toUtf8(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << conteudo.toStdString();
    ASSERT_EQ(doc.array().size(), 2);
    const QJsonObject primeiro = doc.array().at(0).toObject();
    EXPECT_EQ(primeiro.value(QStringLiteral("Código \"Produto\"")).toString(), QStringLiteral("P1"));
    EXPECT_EQ(primeiro.value(QStringLiteral("Descrição")).toString(), QStringLiteral("CORTE; \"ESPECIAL\""));
    EXPECT_EQ(primeiro.value(QStringLiteral("Peso Líquido")).toDouble(), 12.5);
    EXPECT_EQ(primeiro.value(QStringLiteral("Texto Fixo 1")).toString(), QStringLiteral("A;B"));
    EXPECT_EQ(primeiro.value(QStringLiteral("Data Produção")).toString(), QStringLiteral("20240201"));
    EXPECT_TRUE(QDir(ClienteManager::GetNomeDiretorioTemp()).entryList({QStringLiteral("EXPEDICAO_NF*")}, QDir::Files).isEmpty());
}

// CSV: the header with the names, ";" inside a value a blank, "," the decimal mark, a null
// number under "999,99" one blank.
TEST_F(ExportacaoKitTeste, TheCsvGolden)
{
    Formato("E");
    Envia();
    EXPECT_EQ(conteudo, ToWindows1252(QString::fromUtf8("Data Produção;Código \"Produto\";Texto Fixo 1;Peso Líquido;Peso Bruto;Descrição\r\n"
                                                        "20240201;P1;A B;12,5;000,00;CORTE  \"ESPECIAL\"\r\n"
                                                        "20240202;P2;A B; ;003,00;ALCATRA\r\n")));
}

// No invoicing address: the line names the note and the flag goes back; no data: no file;
// a layout field that is not a column of the data view: refused before any SQL is built.
TEST_F(ExportacaoKitTeste, TheRefusals)
{
    Formato("P");
    Envia(41);
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(kit.FcontrolaExibicaoMSGExpedicao, 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("R:Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                                              "documento 123!")});
    log.clear();
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.EXPEDICAO_LEITURA_ITEM"));
    Envia();
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(log, QStringList{QStringLiteral("R:Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora "
                                              "para envio do Arquivo por E-mail!")});
    log.clear();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (2, 'ID_ENTIDADE', 'X', 7)"));
    Envia();
    EXPECT_EQ(kit.FcontrolaExibicaoMSGExpedicao, 0);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("R:Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
                                                 "configurado possui o campo 7 - Entidade com problema de formato.")))
        << log[0].toStdString();
}

} // namespace
} // namespace torka::edoc::testing

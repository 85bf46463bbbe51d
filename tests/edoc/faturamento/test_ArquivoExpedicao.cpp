// The expedition file of an invoice in each kind of layout, read back byte for byte; the
// value formats; the file queued once per invoicing address and removed; the refusals.
#include "../EdocFixture.h"

#include "edoc/server/ClienteManager.h"
#include "edoc/server/faturamento/ArquivoExpedicao.h"
#include "edoc/server/faturamento/FormatosExpedicao.h"
#include "platform/values/TextCodec.h"

#include <QDir>

namespace torka::edoc::testing {
namespace {

using expedicao::ArquivoExpedicao;

// Seeds one layout and one invoice, then drives ArquivoExpedicao in two ways. Escreve calls the
// file writer directly and returns its bytes, while Gera runs the whole path from layout fields to
// queued notifications. The seeded rows are shared by the tests, so changing a mask, an order
// number or an item alters the bytes expected in several of them.
class ArquivoExpedicaoTeste : public EdocTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the last statement below is an UPDATE of the
        // CODIGO_EMPRESA = 1 row of PARAMETROS, which this list does not insert, so the row must
        // already be there.
        EdocTest::SetUp();
        // The data is picked for its edge cases. The constant and the first description both hold
        // a ";", and the second item has a null weight. For TEXTO_FIXO_1 the layout's mask column
        // holds the constant itself, since the items carry no such value. Entity 40 has two 'FA'
        // addresses and one 'FI', so a wrong address filter would show. The placeholder is in
        // lower case in the subject and in upper case in the message, and both must be replaced.
        ExecutaComoDono({
                 "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('CODIGO_PRODUTO', 'Código Produto')",
                 "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('PESO_LIQUIDO', 'Peso Líquido')",
                 "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('TEXTO_FIXO_1', 'Texto Fixo 1')",
                 "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('DATA_PRODUCAO', 'Data Produção')",
                 "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('HORA_LEITURA', 'Hora Leitura')",
                 "INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('DESCRICAO_PRODUTO', 'Descrição')",
                 "INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, ATIVO, FORMATO) "
                 "VALUES (1, 'CLIENTE', 1, 1, 'F')",
                 "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (1, 'CODIGO_PRODUTO', 'XXXXXXXXXX', 1)",
                 "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (1, 'PESO_LIQUIDO', '9999,999', 2)",
                 "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (1, 'TEXTO_FIXO_1', 'ABC;DEF', 3)",
                 "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (1, 'DATA_PRODUCAO', 'yyyymmdd', 4)",
                 "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (1, 'HORA_LEITURA', 'HH24:MI', 5)",
                 "INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (1, 'DESCRICAO_PRODUTO', 'XXXXXXXXXXXXXXXXXXXX', 6)",
                 "INSERT INTO TORKA_VEN.EXPEDICAO_LEITURA_ITEM (ID_EXPEDICAO_LEITURA_ITEM, ID_NOTA_FISCAL, CODIGO_PRODUTO, "
                 "DESCRICAO_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, HORA_LEITURA) VALUES (1, 7001, 'P1', 'PICANHA; MATURADA', 12.5, "
                 "DATE '2023-12-25', TO_DATE('25/12/2023 08:30:00', 'DD/MM/YYYY HH24:MI:SS'))",
                 "INSERT INTO TORKA_VEN.EXPEDICAO_LEITURA_ITEM (ID_EXPEDICAO_LEITURA_ITEM, ID_NOTA_FISCAL, CODIGO_PRODUTO, "
                 "DESCRICAO_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, HORA_LEITURA) VALUES (2, 7001, 'P22', 'ALCATRA', NULL, "
                 "DATE '2023-12-26', TO_DATE('26/12/2023 17:05:00', 'DD/MM/YYYY HH24:MI:SS'))",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 40, 'fat@cliente.com.br', 'FA')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 40, 'exp@cliente.com.br', 'FA')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (3, 40, 'fin@cliente.com.br', 'FI')",
                 "INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (9, "
                 "'Expedição do pedido <numero_pedido>', 'Segue o arquivo do pedido <NUMERO_PEDIDO>.', 7)",
                 "INSERT INTO TORKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (7, 'expedicao@frigorifico.com.br')",
                 "UPDATE TORKA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 9 WHERE CODIGO_EMPRESA = 1"});
        // Red lines are kept with an "R:" prefix, so a test can check the colour and the text in
        // one comparison.
        arquivo.exibirLog = [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? QStringLiteral("R:") : QString()) + t; };
        arquivo.numeroPedido = [] { return QStringLiteral("4512"); };
    }
    // Changes the stored kind, which matters to the tests that go through Gera. Escreve takes the
    // kind as an argument and does not depend on it.
    void Formato(const char* tipo)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = '%1'").arg(QString::fromLatin1(tipo)));
    }
    // The file of the kind as written for invoice 7001.
    QByteArray Escreve(const char* tipo)
    {
        db::Query campos;
        ArquivoExpedicao::abrirCamposLayout(campos, 1);
        std::vector<expedicao::CampoLayout> lista;
        // Reads the first three columns by position, so the column order of abrirCamposLayout is
        // part of what this relies on.
        for (; !campos.Eof(); campos.Next())
            lista.push_back({campos.Fields(0).AsString(), campos.Fields(1).AsString(), campos.Fields(2).AsString()});
        db::Query dados;
        // The columns are selected in the same order as the layout's fields 1 to 6. Sorting by the
        // first one puts P1 before P22, which the byte comparisons need.
        dados.SQL().SetText(QStringLiteral("SELECT CODIGO_PRODUTO, PESO_LIQUIDO, TEXTO_FIXO_1, DATA_PRODUCAO, HORA_LEITURA, DESCRICAO_PRODUTO "
                                           "FROM TORKA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE ID_NOTA_FISCAL = 7001 ORDER BY 1"));
        dados.Open();
        // The same path is used on each call, so a writer that appended instead of replacing would
        // fail from the second kind on.
        const QString caminho = dir.filePath(QStringLiteral("saida"));
        arquivo.escreverArquivoLayout(dados, QString::fromLatin1(tipo), lista, caminho);
        QFile f(caminho);
        // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QStringList Arquivos() const
    {
        // The wildcard finds a leftover whatever its document number or extension, so an empty
        // list means that no expedition file stayed behind.
        return QDir(ClienteManager::GetNomeDiretorioTemp()).entryList({QStringLiteral("EXPEDICAO_NF*")}, QDir::Files);
    }
    // Runs the full path for document "123" of invoice 7001. The document number ends up in the
    // attachment name and in the log, the invoice key in the notification. Passing an entity other
    // than 40 gives a client without the seeded addresses.
    void Gera(double entidade = 40)
    {
        db::Query campos;
        ArquivoExpedicao::abrirCamposLayout(campos, 1);
        arquivo.gerarArquivoLayoutExpedicao(campos, QStringLiteral("123"), 1, QStringLiteral("CLIENTE 1"), 1, 7001, entidade);
    }
    ArquivoExpedicao arquivo;
    QStringList log;
};

TEST_F(ArquivoExpedicaoTeste, EachKindByteForByte)
{
    // The literals are UTF-8 but the file is expected in Windows-1252, where "ç" is one byte
    // instead of two. Comparing without this conversion would fail on the accented headings.
    const auto ansi = [](const char* utf8) { return ToWindows1252(QString::fromUtf8(utf8)); };
    struct Caso {
        const char* tipo;
        QByteArray esperado;
    };
    // T separates with commas, so its decimal mark is a point: 12.5. E opens with a line of field
    // descriptions and writes the null weight as one blank, where P writes nothing. J uses the
    // descriptions as keys, writes the weight as a bare number with null as 0, and gives the
    // reading time in full as "25/12/2023 08:30:00" despite its HH24:MI mask, while the date keeps
    // its own mask. J also ends with a line break.
    const Caso casos[] = {
        // Fixed width: the ten-character field padded, a null number under "9..." a blank.
        {"F", ansi("P1        12,5ABC;DEF2023122508:30PICANHA; MATURADA   \r\n"
                   "P22        ABC;DEF2023122617:05ALCATRA             \r\n")},
        // ";" in a constant and in a value is a blank; a null number is nothing between separators.
        {"P", ansi("P1;12,5;ABC DEF;20231225;08:30;PICANHA  MATURADA\r\nP22;;ABC DEF;20231226;17:05;ALCATRA\r\n")},
        {"I", ansi("P1|12,5|ABC;DEF|20231225|08:30|PICANHA; MATURADA\r\nP22||ABC;DEF|20231226|17:05|ALCATRA\r\n")},
        {"T", ansi("P1,12.5,ABC;DEF,20231225,08:30,PICANHA; MATURADA\r\nP22,,ABC;DEF,20231226,17:05,ALCATRA\r\n")},
        {"E", ansi("Código Produto;Peso Líquido;Texto Fixo 1;Data Produção;Hora Leitura;Descrição\r\n"
                   "P1;12,5;ABC DEF;20231225;08:30;PICANHA  MATURADA\r\nP22; ;ABC DEF;20231226;17:05;ALCATRA\r\n")},
        {"J", ansi("[{\"Código Produto\":\"P1\",\"Peso Líquido\":12.5,\"Texto Fixo 1\":\"ABC;DEF\",\"Data Produção\":\"20231225\","
                   "\"Hora Leitura\":\"25/12/2023 08:30:00\",\"Descrição\":\"PICANHA; MATURADA\"},"
                   "{\"Código Produto\":\"P22\",\"Peso Líquido\":0,\"Texto Fixo 1\":\"ABC;DEF\",\"Data Produção\":\"20231226\","
                   "\"Hora Leitura\":\"26/12/2023 17:05:00\",\"Descrição\":\"ALCATRA\"}]\r\n")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QByteArray escrito = Escreve(c.tipo);
        EXPECT_EQ(escrito, c.esperado) << escrito.toStdString();
    }
}

TEST_F(ArquivoExpedicaoTeste, TheValueFormats)
{
    // A "0" in the mask forces a digit, so 42 fills six places. In the next case "9" leaves unused
    // places out, and 3.5 under two decimals stays "3,5" without a trailing zero.
    EXPECT_EQ(expedicao::formatarNumeroMascara(QStringLiteral("000000"), 42.0), QStringLiteral("000042"));
    EXPECT_EQ(expedicao::formatarNumeroMascara(QStringLiteral("9999,99"), 3.5), QStringLiteral("3,5"));
    EXPECT_EQ(expedicao::formatarNumeroMascara(QStringLiteral("FM0000.00"), 3.5), QStringLiteral("0003.50"));
    // A null number becomes empty text, not zero.
    EXPECT_EQ(expedicao::formatarNumeroMascara(QStringLiteral("999"), Variant()), QString());
    EXPECT_EQ(expedicao::formatarDataHoraMascara(QStringLiteral("25/12/2023 08:30:00"), QStringLiteral("HH24MI")), QStringLiteral("0830"));
    // Commas in a date mask come out as points.
    EXPECT_EQ(expedicao::formatarDataHoraMascara(QStringLiteral("25/12/2023"), QStringLiteral("DD,MM,YYYY")), QStringLiteral("25.12.2023"));
    // The count of X is an exact width: longer text is cut, and in the next case empty text
    // becomes that many blanks.
    EXPECT_EQ(expedicao::completarTamanhoCampo(QStringLiteral("XXXX"), QStringLiteral("ABCDEF")), QStringLiteral("ABCD"));
    EXPECT_EQ(expedicao::completarTamanhoCampo(QStringLiteral("XXX"), QString()), QStringLiteral("   "));
    EXPECT_EQ(expedicao::aplicarMascaraEdicao(QStringLiteral("99.999-9"), QStringLiteral("123456")), QStringLiteral("12.345-6"));
    // The point already in the value is matched to the mask's own point and not doubled. Places
    // left without a digit become blanks and the "-" is still written, so the result keeps the
    // mask's eight characters.
    EXPECT_EQ(expedicao::aplicarMascaraEdicao(QStringLiteral("99.999-9"), QStringLiteral("12.3")), QStringLiteral("12.3  - "));
    EXPECT_EQ(expedicao::comoData(QStringLiteral("25/12/2023"), QStringLiteral("yyyymmdd")), QStringLiteral("20231225"));
    // A day that does not exist gives no value instead of rolling over into March.
    EXPECT_FALSE(expedicao::comoData(QStringLiteral("31/02/2023"), QStringLiteral("yyyymmdd")).has_value());
}

// The file goes to every invoicing address as one notification each, with the file's bytes,
// and is removed from the private folder.
TEST_F(ArquivoExpedicaoTeste, TheFileIsQueuedToEachInvoicingAddressAndRemoved)
{
    Formato("P");
    Gera();
    // The flag is 1 once the file could be built, even if no address takes it. It is 0 in the runs
    // below without expedition data or with an unusable time mask.
    EXPECT_EQ(arquivo.FcontrolaExibicaoMSGExpedicao, 1);
    EXPECT_TRUE(arquivo.vExisteAutoTexto);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(',').toStdString();
    // The count with the lowest and highest address identifies both 'FA' recipients. The 'FI'
    // address sorts after them, so it would show up as the maximum if it were included.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral(
                  "SELECT COUNT(*) || '|' || MIN(DESTINATARIO) || '|' || MAX(DESTINATARIO) || '|' || MAX(ASSUNTO) || '|' || MAX(MENSAGEM) "
                  "|| '|' || MAX(REMETENTE) || '|' || MAX(TABELA) || '|' || MAX(CHAVE) || '|' || MAX(ID_PROCESSO_NOTIFICACAO) FROM TORKA.NOTIFICACAO")),
              QStringLiteral("2|exp@cliente.com.br|fat@cliente.com.br|Expedição do pedido 4512|Segue o arquivo do pedido 4512.|"
                             "expedicao@frigorifico.com.br|TORKA_NFE.NOTA_FISCAL|7001|7"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || '|' || MAX(NOME_ARQUIVO) FROM TORKA.NOTIFICACAO_ANEXO")),
              QStringLiteral("2|EXPEDICAO_NF123.txt"));
    // The attachment is compared with a fresh run of the writer for the same kind; the bytes
    // themselves are pinned in EachKindByteForByte.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(ANEXO) FROM TORKA.NOTIFICACAO_ANEXO")).AsBlob(), Escreve("P"));
}

TEST_F(ArquivoExpedicaoTeste, WhatIsLoggedWhenTheFileCannotGo)
{
    // A client without invoicing addresses: the file is built and removed, the log says so.
    Formato("F");
    Gera(41);
    EXPECT_EQ(log, QStringList{QStringLiteral("R:Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento "
                                              "do documento 123!")});
    EXPECT_TRUE(Arquivos().isEmpty());
    EXPECT_EQ(arquivo.FcontrolaExibicaoMSGExpedicao, 1);
    // No expedition data for the invoice.
    log.clear();
    // The query is static so that it outlives the lambda whose returned pointer is dereferenced
    // here. Both seeded items belong to invoice 7001, which leaves 7002 without data.
    arquivo.gerarArquivoLayoutExpedicao(*[] {
        static db::Query q;
        ArquivoExpedicao::abrirCamposLayout(q, 1);
        return &q;
    }(), QStringLiteral("124"), 1, QString(), 1, 7002, 40);
    EXPECT_EQ(arquivo.FcontrolaExibicaoMSGExpedicao, 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("R:Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por "
                                              "Leitora para envio do Arquivo por E-mail!")});
    // No mail text configured: nothing queued, the file still removed.
    log.clear();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL"));
    Gera();
    EXPECT_FALSE(arquivo.vExisteAutoTexto);
    EXPECT_EQ(log.size(), 2);
    EXPECT_TRUE(log.value(0).startsWith(QStringLiteral("R:Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto")));
    // Nothing clears the table during this test, so the zero also covers the two earlier runs.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO")).AsInteger(), 0);
    EXPECT_TRUE(Arquivos().isEmpty());
}

// A layout field that is not an offered column is refused by name, before any SQL is built
// from it; a format the value cannot take stops the file at that field.
TEST_F(ArquivoExpedicaoTeste, ABadFieldIsNamedAndNothingIsWritten)
{
    // The field is registered with a description, so being listed is not enough to be accepted.
    // The description is also what the message shows, as "7 - Lote", in place of the raw column
    // text.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.EXP_EXPEDICAO_CAMPO (CAMPO, DESCRICAO) VALUES ('LOTE) X FROM DUAL --', 'Lote')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_EXP_REC_CAMPOS VALUES (1, 'LOTE) X FROM DUAL --', 'X', 7)"));
    Gera();
    // Fatal on purpose, because log[0] is read next and must exist.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], QStringLiteral("R:Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado "
                                     "possui o campo 7 - Lote com problema de formato. Por favor, verifique o Cadastro de Layout de "
                                     "Arquivo Expedição/Recepção! "));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO")).AsInteger(), 0);

    // Field 7 has to go first, or the run would be refused for it again and never show the bad
    // mask of field 5.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ORDEM = 7"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.LAYOUT_EXP_REC_CAMPOS SET FORMATO = 'XX:QQ' WHERE ORDEM = 5"));
    log.clear();
    Gera();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("possui o campo 5 - Hora Leitura com problema de formato."))) << log[0].toStdString();
    EXPECT_EQ(arquivo.FcontrolaExibicaoMSGExpedicao, 0);
    EXPECT_TRUE(Arquivos().isEmpty());
}

TEST_F(ArquivoExpedicaoTeste, TheRetainedIcmsStControlsOfANoteAreRemoved)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 7001)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 7002)"));
    ArquivoExpedicao::excluirControleICMSSTRetido(7001);
    // One row was seeded for each note, so "1:7002" proves both that the row of 7001 is gone and
    // that the other note's row was left alone.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || ':' || MAX(SEQUENCIAL_NOTA_SAIDA) FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO")),
              QStringLiteral("1:7002"));
}

} // namespace
} // namespace torka::edoc::testing

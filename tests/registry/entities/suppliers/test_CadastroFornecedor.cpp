// The supplier row in the entity editor's transaction: a supplier made from an entity is seen by
// a second process only once the entity editor commits, with the entity's code and data and one
// link row; a process killed half-way leaves nothing; each save refusal names its message; a
// change of the bank account or PIX key leaves an audit row in the same transaction.
#include "FornecedorFixture.h"
#include "ProcessFiles.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"

#include "platform/db/Params.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace torka::registry::testing {
namespace {

// Carries the database file's path to the child process; when it is unset, the child test skips
// itself in a normal run.
const char* const kVariavelFilho = "TORKA_FORNECEDOR_FILHO";

// Writes a value as if typed: an empty text becomes null, not an empty string. The row must
// already be in insert or edit, which AbreFornecedor or an explicit Edit sees to.
void Campo(CadastroFornecedor& f, const char* nome, const QString& valor)
{
    f.qryFornecedor.FieldByName(QLatin1String(nome)).SetValue(valor.isEmpty() ? Variant() : Variant(valor));
}

// A new supplier of entity 77, paid by deposit into the account typed, saved (not committed).
void NovoFornecedorPorDeposito(CadastroEntidade& c, CadastroFornecedor& f)
{
    AbreFornecedor(c, f);
    // Form D makes the bank details compulsory, so bank, agency, account and digit are filled
    // together; leaving out the bank or the digit is refused in the table of cases below.
    Campo(f, "FORMA_LANCAMENTO", QStringLiteral("D"));
    Campo(f, "CODIGO_BANCO", QStringLiteral("341"));
    Campo(f, "CODIGO_AGENCIA", QStringLiteral("0123"));
    Campo(f, "CONTA_CORRENTE_FORNECEDOR", QStringLiteral("45678"));
    Campo(f, "DIGITO_CONTA_CORRENTE", QStringLiteral("9"));
    Campo(f, "NOME_VENDEDOR", QStringLiteral("CARLOS"));
    // ASSERT_EQ needs a void function and on failure leaves just this helper, so the calling test
    // would carry on and fail again at its own checks.
    ASSERT_EQ(f.GravaFornecedor(), std::nullopt);
}


TEST_F(FornecedorTest, UmFornecedorNovoSoApareceComOCommitDaEntidadeComCodigoDadosEUmaLigacao)
{
    // The supplier object is built on the entity object and uses its transaction, so c is declared
    // first and destroyed last.
    CadastroEntidade c;
    CadastroFornecedor f(c);
    NovoFornecedorPorDeposito(c, f);
    // GravaFornecedor has already succeeded here, yet the second process counts no supplier and no
    // link: saving and committing are separate steps, and Confirma does the second.
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    // Bank data comes from what was typed, the code, name, CNPJ and city from entity 77. MAWUB is
    // five one-letter defaults in a row: type M, situation A, quotation sending W, DIFAL
    // calculation U and balance B. The closing 0 is the IVA retention default.
    EXPECT_EQ(Probe(QStringLiteral(
                  "SELECT CODIGO_FORNECEDOR || '|' || RAZAO_SOCIAL || '|' || CGC || '|' || CIDADE || '|' || "
                  "FORMA_LANCAMENTO || '|' || CODIGO_BANCO || '|' || CONTA_CORRENTE_FORNECEDOR || '|' || "
                  "TIPO_FORNECEDOR || SITUACAO || FORMA_ENVIO_COTACAO || FORMA_CALCULO_DIFAL || BALANCO_ATUAL || '|' || "
                  "SUJEITO_RETENCAO_IVA FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("1234|FRIGORIFICO SERRANO LTDA|11.444.777/0001-61|SAO PAULO|D|341|45678|MAWUB|0"));

    // A second save with the entity's new address copies it, and makes no second link.
    c.qryEntidade.Edit();
    c.qryEntidade.FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("RUA AUGUSTA"));
    // Applies the new address to the open transaction without committing, so that the supplier
    // save that follows has it to copy.
    c.Aplica();
    f.qryFornecedor.Edit();
    Campo(f, "NOME_VENDEDOR", QStringLiteral("PAULO"));
    ASSERT_EQ(f.GravaFornecedor(), std::nullopt);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT ENDERECO || '|' || NOME_VENDEDOR FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("RUA AUGUSTA|PAULO"));
}

// The same save as in the commit test, ended by Descarta. The inner block also destroys both
// objects before the probe, so their destructors must not commit anything either.
TEST_F(FornecedorTest, DescartadoNadaFica)
{
    {
        CadastroEntidade c;
        CadastroFornecedor f(c);
        NovoFornecedorPorDeposito(c, f);
        c.Descarta();
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
}

TEST_F(FornecedorTest, NaEmpresaDoPais5860ONovoFornecedorESujeitoARetencaoDeIva)
{
    // The country has to be set before the row is opened, because the defaults are put in when
    // GaranteRegistro starts the insert. They are read from the unsaved row, so no save is needed.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
    CadastroEntidade c;
    CadastroFornecedor f(c);
    AbreFornecedor(c, f);
    EXPECT_EQ(f.qryFornecedor.FieldByName(QStringLiteral("SUJEITO_RETENCAO_IVA")).AsInteger(), 1);
    EXPECT_EQ(f.qryFornecedor.FieldByName(QStringLiteral("FORMA_LANCAMENTO")).AsString(), QStringLiteral("B"));
}

// The child process: the new supplier saved, stopped before the entity editor commits.
TEST(FornecedorFilho, GravaAteSerInterrompido)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    // Held in a variable for the whole test, so that it outlives the two objects declared after
    // it.
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade c;
    CadastroFornecedor f(c);
    NovoFornecedorPorDeposito(c, f);
    // The marker tells the parent that the save is done and the transaction still open. It is
    // flushed so that the parent sees it before the endless wait begins.
    std::fprintf(stderr, "FORNECEDOR PARADO\n");
    std::fflush(stderr);
    // There is no way out of this loop on purpose: the parent ends the process by killing it, so
    // neither Confirma nor a destructor gets to run.
    for (;;)
        QThread::msleep(50);
}

TEST_F(FornecedorTest, MortoAntesDoCommitUmSegundoProcessoNadaVeEOArquivoSegueInteiro)
{
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("FornecedorFilho.*"), {{QString::fromLatin1(kVariavelFilho), arquivo}});
    QByteArray saida;
    // Without this wait the kill could arrive before the child had saved anything, and the test
    // would pass without having tested an interrupted save.
    ASSERT_TRUE(test::waitForMarker(filho, "FORNECEDOR PARADO", saida)) << saida.toStdString();
    filho.kill();
    // The process must be gone before the probe looks at the file.
    filho.waitForFinished();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    // Repeating the same save and committing it shows that the dead process left behind neither a
    // lock nor a half-made row that would block a new supplier.
    CadastroEntidade c;
    CadastroFornecedor f(c);
    NovoFornecedorPorDeposito(c, f);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
}

// The child of the concurrent test: makes entity 77 a supplier paid into the given account;
// with a signal file, waits for it before committing. Prints "RESULTADO" and how it ended.
TEST(FornecedorConcorrente, GravaEConfirma)
{
    const QByteArray arquivo = qgetenv("TORKA_FORNECEDOR_CONCORRENTE");
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de concorrência";
    // An empty signal path means commit straight away; the parent passes a path to the first child
    // and none to the second.
    const QString sinal = QString::fromUtf8(qgetenv("TORKA_FORNECEDOR_SINAL"));
    const QString conta = QString::fromUtf8(qgetenv("TORKA_FORNECEDOR_CONTA"));
    const auto database = ConectaFilho(arquivo);
    QString fim;
    // Printed before the transaction starts, so the parent knows that the process is up, not how
    // far it got with the row.
    std::fprintf(stderr, "FORNECEDOR ABRINDO\n");
    std::fflush(stderr);
    try {
        CadastroEntidade c;
        CadastroFornecedor f(c);
        c.Prepara(77, false);
        f.Abre();
        // AbreFornecedor does not fit here because it expects to insert. The second process may
        // find the row the first one committed, and then it has to edit that row instead of adding
        // another.
        if (f.qryFornecedor.IsEmpty())
            f.GaranteRegistro();
        else
            f.qryFornecedor.Edit();
        Campo(f, "FORMA_LANCAMENTO", QStringLiteral("D"));
        Campo(f, "CODIGO_BANCO", QStringLiteral("341"));
        Campo(f, "CODIGO_AGENCIA", QStringLiteral("0123"));
        Campo(f, "CONTA_CORRENTE_FORNECEDOR", conta);
        Campo(f, "DIGITO_CONTA_CORRENTE", QStringLiteral("9"));
        const std::optional<RecusaFornecedor> r = f.GravaFornecedor();
        // The wait sits between save and commit, which keeps the first process's transaction open
        // while the second one tries to work on the same entity.
        if (!sinal.isEmpty()) {
            std::fprintf(stderr, "FORNECEDOR ESPERANDO\n");
            std::fflush(stderr);
            while (!QFile::exists(sinal))
                QThread::msleep(20);
        }
        // The result is a refusal's text, "gravado" or "falhou". Exceptions are caught and
        // reported as "erro ...", so the parent can read the reason in the child's output instead
        // of facing a silent exit.
        fim = r ? r->texto : (c.Confirma() ? QStringLiteral("gravado") : QStringLiteral("falhou"));
    } catch (const std::exception& e) {
        fim = QStringLiteral("erro ") + QString::fromUtf8(e.what());
    }
    std::fprintf(stderr, "RESULTADO %s\n", fim.toUtf8().constData());
    std::fflush(stderr);
}

TEST_F(FornecedorTest, DuasEstacoesAoMesmoTempoFazemUmFornecedorSo)
{
    const QString sinal = pasta.filePath(QStringLiteral("pode-confirmar"));
    QProcess primeiro;
    test::startTestChild(primeiro, QStringLiteral("FornecedorConcorrente.*"),
                         {{QStringLiteral("TORKA_FORNECEDOR_CONCORRENTE"), arquivo},
                          {QStringLiteral("TORKA_FORNECEDOR_SINAL"), sinal},
                          {QStringLiteral("TORKA_FORNECEDOR_CONTA"), QStringLiteral("11111")}});
    QByteArray saida1;
    // The first child has saved and is holding its transaction before the second is started; this
    // order decides who makes the row and who changes it.
    ASSERT_TRUE(test::waitForMarker(primeiro, "FORNECEDOR ESPERANDO", saida1)) << saida1.toStdString();
    QProcess segundo;
    test::startTestChild(segundo, QStringLiteral("FornecedorConcorrente.*"),
                         {{QStringLiteral("TORKA_FORNECEDOR_CONCORRENTE"), arquivo},
                          {QStringLiteral("TORKA_FORNECEDOR_CONTA"), QStringLiteral("22222")}});
    QByteArray saida2;
    // Confirms that the second child has started while the first is still uncommitted, so the
    // probe that follows must count nothing.
    ASSERT_TRUE(test::waitForMarker(segundo, "FORNECEDOR ABRINDO", saida2)) << saida2.toStdString();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    // Creating the file is the signal: the first child polls for its existence every 20 ms and
    // then commits. The content does not matter.
    QFile(sinal).open(QIODevice::WriteOnly);
    ASSERT_TRUE(primeiro.waitForFinished(60000));
    ASSERT_TRUE(segundo.waitForFinished(60000));
    // Appended, not assigned, since waitForMarker has already read the earlier part of the output
    // into the same variable.
    saida1 += primeiro.readAll();
    saida2 += segundo.readAll();
    EXPECT_TRUE(saida1.contains("RESULTADO gravado")) << saida1.toStdString();
    // The second waited for the first and then changed the row the first made, with the
    // change of account audited: one supplier, one link.
    EXPECT_TRUE(saida2.contains("RESULTADO gravado")) << saida2.toStdString();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    // The account is 22222 because the second process saved last. The single audit row is its
    // change from 11111; the first save, having no previous account, wrote none.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FORNECEDOR || '|' || CONTA_CORRENTE_FORNECEDOR || '|' || (SELECT COUNT(*) "
                                   "FROM TORKA.LOG_TORKA) FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("1234|22222|1"));
}

TEST_F(FornecedorTest, CadaRecusaDaGravacaoComSuaMensagemDeixaALinhaEmEdicao)
{
    struct Caso {
        std::vector<std::pair<const char*, const char*>> campos;
        const char* mensagem;  // empty: accepted
        // The tab and field the refusal points the user to. Refusals about the format of a PIX key
        // name neither: the tab is Nenhuma and the field empty.
        AbaFornecedor aba;
        const char* foco;
    };
    // Cases list just the fields typed over the defaults of a new supplier. The key cases sit on
    // either side of a rule: "+5511999" has 8 characters and is refused, "+5511999999999" has 14
    // and passes; a CNPJ key of 12 digits is refused, the full one of 14 passes. Key type "05"
    // asks for bank data instead of a key.
    const Caso casos[] = {
        {{{"FORMA_LANCAMENTO", "D"}}, "Atenção! É obrigatório informar o Banco! Por favor, verifique!!",
         AbaFornecedor::Informacoes, "CODIGO_BANCO"},
        {{{"FORMA_LANCAMENTO", "D"}, {"CODIGO_BANCO", "1"}, {"CODIGO_AGENCIA", "1"}, {"CONTA_CORRENTE_FORNECEDOR", "9"}},
         "Atenção! É obrigatório informar o Dígito da Conta! Por favor, verifique!", AbaFornecedor::Informacoes,
         "DIGITO_CONTA_CORRENTE"},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "05"}, {"CODIGO_BANCO", "1"}},
         "Atenção! É obrigatório informar a Agência! Por favor, verifique!!", AbaFornecedor::Informacoes, "CODIGO_AGENCIA"},
        {{{"FORMA_LANCAMENTO", "P"}}, "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!",
         AbaFornecedor::Informacoes, "TIPO_CHAVE"},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "02"}}, "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!",
         AbaFornecedor::Informacoes, "CHAVE_PIX"},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+5511999"}},
         "Padrão tipo chave Telefone está incorreto! Por favor, verifique!", AbaFornecedor::Nenhuma, ""},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "compras.serrano.com.br"}},
         "Padrão tipo chave E-mail está incorreto! Por favor, verifique!", AbaFornecedor::Nenhuma, ""},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "114447770001"}},
         "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", AbaFornecedor::Nenhuma, ""},
        {{{"FORMA_RECEPCAO_PROD_MAT", "0"}},
         "Campo Modelo Arquivo é obrigatório preenchimento!\rFoi selecionada a Forma Recepção Produtos/Materiais "
         "\"Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo\"!",
         AbaFornecedor::Recebimento, "ID_LAYOUT_ARQUIVO_EXP_REC"},
        {{{"FORMA_RECEPCAO_PROD_MAT", "1"}},
         "Campo Modelo Etiqueta obrigatório preenchimento!\rFoi selecionada a Forma Recepção Produtos/Materiais "
         "\"Recepcionar pela Etiqueta do Fornecedor usando dados do codbar\"!",
         AbaFornecedor::Recebimento, "ID_LAYOUT_ETIQUETA_TERCEIROS"},
        {{{"TIPO_FORNECEDOR", "P"}, {"SIF", "1234"}}, "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!",
         AbaFornecedor::Recebimento, "ORGAO_SANITARIO"},
        // Accepted: boleto needs nothing; a phone key of 14, a valid CNPJ key, bank data for "05".
        {{{"FORMA_LANCAMENTO", "B"}}, "", AbaFornecedor::Nenhuma, ""},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+5511999999999"}}, "", AbaFornecedor::Nenhuma, ""},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11444777000161"}}, "", AbaFornecedor::Nenhuma, ""},
        {{{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "05"}, {"CODIGO_BANCO", "1"}, {"CODIGO_AGENCIA", "2"},
          {"CONTA_CORRENTE_FORNECEDOR", "3"}, {"DIGITO_CONTA_CORRENTE", "4"}},
         "", AbaFornecedor::Nenhuma, ""},
    };
    for (const Caso& caso : casos) {
        // New objects for every case, so that fields typed in one do not carry over into the next.
        CadastroEntidade c;
        CadastroFornecedor f(c);
        AbreFornecedor(c, f);
        for (const auto& [nome, valor] : caso.campos)
            Campo(f, nome, QString::fromUtf8(valor));
        const std::optional<RecusaFornecedor> r = f.GravaFornecedor();
        const QString esperado = QString::fromUtf8(caso.mensagem);
        // An accepted case ends here without Confirma; it checks just that no refusal came back,
        // and the refusal's text is printed if one did.
        if (esperado.isEmpty()) {
            EXPECT_EQ(r, std::nullopt) << (r ? r->texto.toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << caso.mensagem;
        EXPECT_EQ(r->texto, esperado);
        EXPECT_EQ(r->aba, caso.aba) << caso.mensagem;
        EXPECT_EQ(r->campo, QString::fromLatin1(caso.foco)) << caso.mensagem;
        // After a refusal the row is still in insert with what was typed, so the user can correct
        // it and save again. Nothing of it may reach the database once discarded.
        EXPECT_EQ(f.qryFornecedor.State(), db::DataSetState::Insert) << caso.mensagem;
        c.Descarta();
        EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0")) << caso.mensagem;
    }
}

TEST_F(FornecedorTest, AFormaDeRecepcaoGuardaSoOModeloQueUsa)
{
    // form, file model kept, label model kept
    const std::tuple<const char*, bool, bool> casos[] = {
        {"0", true, false}, {"1", false, true}, {"4", false, true}, {"2", false, false}, {"3", false, false}, {"", false, false},
    };
    CadastroEntidade c;
    CadastroFornecedor f(c);
    AbreFornecedor(c, f);
    // The bool named arquivo hides the fixture's member of the same name inside this loop.
    for (const auto& [forma, arquivo, etiqueta] : casos) {
        // Both models are filled again on each pass because the previous form may have cleared
        // them. With "0" the file model 7 stays and the label model 8 becomes null; with "2", "3"
        // or no form both become null.
        Campo(f, "ID_LAYOUT_ARQUIVO_EXP_REC", QStringLiteral("7"));
        Campo(f, "ID_LAYOUT_ETIQUETA_TERCEIROS", QStringLiteral("8"));
        Campo(f, "FORMA_RECEPCAO_PROD_MAT", QLatin1String(forma));
        f.AplicaFormaRecepcao();
        EXPECT_EQ(!f.qryFornecedor.FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC")).IsNull(), arquivo) << forma;
        EXPECT_EQ(!f.qryFornecedor.FieldByName(QStringLiteral("ID_LAYOUT_ETIQUETA_TERCEIROS")).IsNull(), etiqueta) << forma;
    }
}

// The counterpart of the refusal for a SIF without its sanitary body: here the body is given and
// SIF stays empty. The save is accepted and drops the body, which the query shows as "vazio".
TEST_F(FornecedorTest, SemSifOOrgaoSanitarioEApagadoNaGravacao)
{
    CadastroEntidade c;
    CadastroFornecedor f(c);
    AbreFornecedor(c, f);
    Campo(f, "ORGAO_SANITARIO", QStringLiteral("SIF"));
    ASSERT_EQ(f.GravaFornecedor(), std::nullopt);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(ORGAO_SANITARIO, 'vazio') FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("vazio"));
}

TEST_F(FornecedorTest, ATrocaDaContaOuDaChaveDeixaUmaAuditoriaNaMesmaTransacao)
{
    // With no audit rows both MAX values are null and concatenate to nothing, so the text is
    // "0||".
    const QString auditoria = QStringLiteral(
        "SELECT COUNT(*) || '|' || MAX(USUARIO) || '|' || MAX(OBSERVACAO) FROM TORKA.LOG_TORKA WHERE FORM = "
        "'F_Entidade2_Fornecedor'");
    {
        CadastroEntidade c;
        CadastroFornecedor f(c);
        NovoFornecedorPorDeposito(c, f);
        ASSERT_TRUE(c.Confirma());
        // The first save of a row writes no audit: there is no previous account.
        EXPECT_EQ(Probe(auditoria), QStringLiteral("0||"));
        // Changes the account of the committed row and then discards. The audit count must stay 0
        // afterwards, which shows that the audit row is not written in a transaction of its own.
        f.qryFornecedor.Edit();
        Campo(f, "CONTA_CORRENTE_FORNECEDOR", QStringLiteral("99999"));
        ASSERT_EQ(f.GravaFornecedor(), std::nullopt);
        c.Descarta();
    }
    EXPECT_EQ(Probe(auditoria), QStringLiteral("0||"));
    // Fresh objects load the row as committed, so the previous values in the audit are those of
    // the deposit and not the discarded 99999.
    CadastroEntidade c;
    CadastroFornecedor f(c);
    c.Prepara(77, false);
    f.Abre();
    f.qryFornecedor.Edit();
    Campo(f, "FORMA_LANCAMENTO", QStringLiteral("P"));
    Campo(f, "TIPO_CHAVE", QStringLiteral("02"));
    Campo(f, "CHAVE_PIX", QStringLiteral("Compras@Serrano.com.br"));
    // Changed in the same save to show that the audit text names the payment form and the key
    // fields, not other columns.
    Campo(f, "NOME_VENDEDOR", QStringLiteral("OUTRO"));
    ASSERT_EQ(f.GravaFornecedor(), std::nullopt);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(auditoria), QStringLiteral("1|JOAO|Fornecedor 1234: antes (forma_lancamento=D, tipo_chave=, chave_pix=); "
                                               "depois (forma_lancamento=P, tipo_chave=02, chave_pix=compras@serrano.com.br)"));
    // A save that touches neither account nor key writes no further audit.
    f.qryFornecedor.Edit();
    Campo(f, "NOME_VENDEDOR", QStringLiteral("MAIS UM"));
    ASSERT_EQ(f.GravaFornecedor(), std::nullopt);
    ASSERT_TRUE(c.Confirma());
    // Comparing the first two characters checks just the count, still 1 after a save that changed
    // nothing but the seller's name.
    EXPECT_EQ(Probe(auditoria).left(2), QStringLiteral("1|"));
}

} // namespace
} // namespace torka::registry::testing

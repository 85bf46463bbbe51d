// The rancher's child lists on the entity's connection: signature cards stamped when a newer
// one comes, documents that the traceability service already has kept and only marked, the
// certificate-date and process checks, everything seen by a second process only after the
// entity editor's commit; and the service's return file saved under a safe name in a private
// folder, refused unless it is a PDF or a picture, fetched from a loopback server.
#include "EntidadeFixture.h"
#include "ServidorHttpTeste.h"

#include "core/U_TORKA_Arquivos.h"
#include "registry/entities/livestock/ArquivoPrivado.h"
#include "registry/entities/livestock/FilhosPecuarista.h"

#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torka::registry::testing {
namespace {

class ShellGravado : public ShellArquivos {
public:
    bool abre(const QString& arquivo) override
    {
        abertos << arquivo;
        return true;
    }
    bool imprime(const QString&) override { return false; }
    QStringList abertos;
};

class FilhosPecuaristaTest : public EntidadeTest {
protected:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        DefineShell(&shell);
        db::runScript(dono_.em(arquivo), QStringLiteral(
            "INSERT INTO TORKA_PEC.TIPO_DOC_PECUARISTA (CODIGO, DESCRICAO) VALUES (1, 'CERTIDAO AMBIENTAL');\n"
            "INSERT INTO TORKA_PEC.TIPO_DOC_PECUARISTA (CODIGO, DESCRICAO) VALUES (2, 'LICENCA');\n"
            "INSERT INTO TORKA_PEC.TIPO_DOC_PECUARISTA (CODIGO, DESCRICAO) VALUES (3, 'OUTROS');\n"
            "INSERT INTO TORKA_PEC.RESULT_DOC_PECUARISTA (CODIGO, DESCRICAO) VALUES (1, 'REGULAR');\n"
            "INSERT INTO TORKA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, NUMERO_PROCESSO, CODIGO_EMPRESA, CODIGO_TIPO_PROCESSO, "
            "INICIO_VALIDADE, FIM_VALIDADE) VALUES (1, '0001', 1, 1, DATE '2025-01-01', DATE '2025-12-31');\n"
            "INSERT INTO TORKA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, NUMERO_PROCESSO, CODIGO_EMPRESA, CODIGO_TIPO_PROCESSO, "
            "INICIO_VALIDADE, FIM_VALIDADE) VALUES (2, '0002', 1, 1, DATE '2025-01-01', DATE '2025-12-31');\n"
            "INSERT INTO TORKA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, NUMERO_PROCESSO, CODIGO_EMPRESA, CODIGO_TIPO_PROCESSO, "
            "INICIO_VALIDADE, FIM_VALIDADE) VALUES (3, '0003', 1, 1, DATE '2026-01-01', DATE '2026-12-31')"));
        cadastro = std::make_unique<CadastroEntidade>();
        cadastro->Prepara(500, false);
        pecuarista = std::make_unique<CadastroPecuarista>(*cadastro);
        pecuarista->Abre();
        filhos = std::make_unique<FilhosPecuarista>(*pecuarista);
        filhos->Aviso = [this](const Recusa& r) { avisos << r.mensagem; };
        filhos->Abre();
    }
    void TearDown() override
    {
        filhos.reset();
        pecuarista.reset();
        cadastro.reset();
        DefineShell(nullptr);
        EntidadeTest::TearDown();
    }
    QString Arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }
    // A new document row posted with the given values (posting writes it at once).
    void NovoDocumento(int tipo, const Variant& emissao, const Variant& resultado, const Variant& validade = Variant())
    {
        db::Query& q = filhos->Q_Documentos;
        q.Append();
        q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("DOC"));
        q.FieldByName(QStringLiteral("TIPO")).SetAsInteger(tipo);
        q.FieldByName(QStringLiteral("DATA_EMISSAO_CERTIDAO")).SetValue(emissao);
        q.FieldByName(QStringLiteral("RESULTADO")).SetValue(resultado);
        q.FieldByName(QStringLiteral("DATA_VALIDADE")).SetValue(validade);
        try {
            q.Post();
        } catch (const EAbort&) {
            q.Cancel();
        }
    }

    ShellGravado shell;
    std::unique_ptr<CadastroEntidade> cadastro;
    std::unique_ptr<CadastroPecuarista> pecuarista;
    std::unique_ptr<FilhosPecuarista> filhos;
    QStringList avisos;
};

TEST_F(FilhosPecuaristaTest, CartoesOMaisNovoSemVigenciaELidosDeVolta)
{
    // The first card writes the new rancher row first.
    ASSERT_EQ(filhos->IncluiCartao(Arquivo(QStringLiteral("cartao1.pdf"), "%PDF-1 um")), QString());
    ASSERT_EQ(filhos->IncluiCartao(Arquivo(QStringLiteral("cartao2.pdf"), "%PDF-1 dois")), QString());
    EXPECT_EQ(filhos->Q_CartaoAssinatura.RecordCount(), 2);
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_PEC.PECUARISTA_ASSINATURA")), QStringLiteral("0"));
    // A file that cannot be read adds nothing and stamps nothing.
    EXPECT_TRUE(filhos->IncluiCartao(pasta.filePath(QStringLiteral("falta.pdf")))
                    .startsWith(QStringLiteral("Problemas ao Incluir o Cartão de Assinatura \r")));
    ASSERT_TRUE(pecuarista->GravaDados());
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CARTAO_ASSINATURA_NOME || ' ' || NVL2(DATA_VIGENCIA, 'V', '-') || ' ' || USUARIO "
                                   "FROM TORKA_PEC.PECUARISTA_ASSINATURA ORDER BY ID_PECUARISTA_ASSINATURA")),
              QStringLiteral("cartao1.pdf V JOAO\ncartao2.pdf - JOAO"));

    // The current card opens from the private folder with its bytes.
    filhos->Q_CartaoAssinatura.Last();
    EXPECT_FALSE(filhos->VisualizaCartao());
    ASSERT_EQ(shell.abertos.size(), 1);
    EXPECT_EQ(QFileInfo(shell.abertos[0]).fileName(), QStringLiteral("cartao2.pdf"));
    EXPECT_EQ(QFileInfo(shell.abertos[0]).absolutePath() + u'/', PastaPrivada());
    QFile aberto(shell.abertos[0]);
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(aberto.readAll(), QByteArray("%PDF-1 dois"));
    EXPECT_EQ(QFileInfo(PastaPrivada()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
}

TEST_F(FilhosPecuaristaTest, DocumentoIntegradoNaoMudaEAoExcluirSoFicaMarcado)
{
    NovoDocumento(3, Variant(), Variant());
    NovoDocumento(3, Variant(), Variant());
    ASSERT_EQ(filhos->Q_Documentos.RecordCount(), 2);
    // The first one is sent to the service by whatever exchanges the documents.
    db::Query enviado(QStringLiteral("Data_Base"));
    enviado.SQL().SetText(QStringLiteral("UPDATE TORKA_PEC.PECUARISTA_DOCUMENTOS SET ID_INTEGRACAO = 77 WHERE "
                                         "ID_PECUARISTA_DOCUMENTOS = (SELECT MIN(ID_PECUARISTA_DOCUMENTOS) FROM "
                                         "TORKA_PEC.PECUARISTA_DOCUMENTOS)"));
    enviado.ExecSQL();
    filhos->Abre();
    filhos->Q_Documentos.First();
    const std::optional<Recusa> recusa = filhos->PodeAlterarDocumento();
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Já foi integrado a NicePlanet"));
    filhos->ExcluiDocumento();
    filhos->Q_Documentos.First();
    EXPECT_FALSE(filhos->PodeAlterarDocumento());
    filhos->ExcluiDocumento();
    EXPECT_EQ(filhos->Q_Documentos.RecordCount(), 0);
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_INTEGRACAO || ' ' || EXCLUIDO FROM TORKA_PEC.PECUARISTA_DOCUMENTOS")),
              QStringLiteral("77 1"));
}

TEST_F(FilhosPecuaristaTest, ChecagensDoDocumentoEDataDeEmissaoRepetida)
{
    const Variant dia(DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 30))));
    const Variant mesmoDia(DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(17, 0))));
    NovoDocumento(2, Variant(), Variant());
    NovoDocumento(1, Variant(), Variant(1));
    NovoDocumento(1, dia, Variant());
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Informe a Data de Validade! "),
                                   QStringLiteral("Informe a Data de Emissão Certidão! "), QStringLiteral("Informe o Resultado! ")}));
    avisos.clear();
    NovoDocumento(1, dia, Variant(1));
    NovoDocumento(1, mesmoDia, Variant(1));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Não é possível inserir este documento, pois já existe outro documento com a "
                                                 "mesma data de emissão certidão! ")});
    // Once the first is removed the same day is free again.
    filhos->Q_Documentos.First();
    filhos->ExcluiDocumento();
    avisos.clear();
    NovoDocumento(1, mesmoDia, Variant(1));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(filhos->Q_Documentos.RecordCount(), 1);
}

TEST_F(FilhosPecuaristaTest, PecuaristaRecusadoNaoLevaDocumento)
{
    pecuarista->configuracao.lotesReservados = true;
    pecuarista->Aviso = [this](const Recusa& r) { avisos << r.mensagem; };
    NovoDocumento(3, Variant(), Variant());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ")});
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA_PEC.PECUARISTA_DOCUMENTOS) + (SELECT COUNT(*) FROM "
                                   "TORKA_PEC.PECUARISTA) FROM DUAL"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
}

TEST_F(FilhosPecuaristaTest, ProcessosSemRepetirNemAMesmaValidade)
{
    EXPECT_FALSE(filhos->AdicionaProcesso(1));
    const std::optional<Recusa> mesmaValidade = filhos->AdicionaProcesso(2);
    ASSERT_TRUE(mesmaValidade);
    EXPECT_EQ(mesmaValidade->mensagem, QStringLiteral("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!"));
    const std::optional<Recusa> repetido = filhos->AdicionaProcesso(1);
    ASSERT_TRUE(repetido);
    EXPECT_EQ(repetido->mensagem, QStringLiteral("Operação Não Permitida. Esse mesmo processo já foi adicionado!"));
    EXPECT_FALSE(filhos->AdicionaProcesso(3));
    EXPECT_EQ(filhos->Q_Processos.RecordCount(), 2);
    filhos->Q_Processos.First();
    filhos->ExcluiProcesso();
    ASSERT_TRUE(pecuarista->GravaDados());
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_REINF_PROCESSO FROM TORKA_PEC.PECUARISTA_PROCESSO_JUDICIAL")), QStringLiteral("3"));
}

TEST_F(FilhosPecuaristaTest, RetornoDoDocumentoBaixadoEAbertoDaPastaPrivada)
{
    NovoDocumento(3, Variant(), Variant());
    const QByteArray png("\x89PNG\r\n\x1a\nimagem", 14);
    test::ServidorHttpTeste servidor(QJsonArray{[&] {
        QJsonObject r = test::Resposta(QStringLiteral("GET"), QStringLiteral("/doc/7"), 200, png);
        r[QStringLiteral("headers")] = QJsonObject{{"Content-Disposition", "attachment; filename=\"../x.exe\""}};
        return r;
    }()});
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_PEC.PECUARISTA_DOCUMENTOS SET URL_RETORNO_NICEPLANET = :URL, NOME_ARQUIVO = "
                                   "'../../mapa.png', ID_INTEGRACAO = 7"));
    q.ParamByName(QStringLiteral("URL")).SetAsString(servidor.url(QStringLiteral("/doc/7")));
    q.ExecSQL();
    filhos->Abre();
    filhos->AbreRetornoDocumento();
    ASSERT_EQ(shell.abertos, QStringList{PastaPrivada() + QStringLiteral("mapa.png")});
    QFile f(shell.abertos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), png);
}

TEST(ArquivoPrivado, NomesSeguros)
{
    const std::pair<const char*, const char*> casos[] = {
        {"../x.exe", "x.exe"},         {"..\\..\\Windows\\x.exe", "x.exe"}, {"/etc/passwd", "passwd"},
        {"..", "arquivo"},             {".bashrc", "bashrc"},               {"laudo:1?.pdf", "laudo-1-.pdf"},
        {"  ", "arquivo"},             {"certidao.pdf", "certidao.pdf"},
    };
    for (const auto& [nome, esperado] : casos)
        EXPECT_EQ(NomeArquivoSeguro(QString::fromUtf8(nome)), QString::fromUtf8(esperado)) << nome;
}

TEST(ArquivoPrivado, RetornoDoServicoPorUmServidorLocal)
{
    const QByteArray pdf("%PDF-1.4 certidao");
    test::ServidorHttpTeste servidor(QJsonArray{
        [&] {
            QJsonObject r = test::Resposta(QStringLiteral("GET"), QStringLiteral("/retorno.pdf"), 200, pdf);
            r[QStringLiteral("headers")] = QJsonObject{{"Content-Disposition", "attachment; filename=\"../x.exe\""}};
            return r;
        }(),
        test::Resposta(QStringLiteral("GET"), QStringLiteral("/programa"), 200, QByteArray("MZ\x90\0programa", 11)),
        test::Resposta(QStringLiteral("GET"), QStringLiteral("/falta"), 404, QByteArray("%PDF-")),
    });
    // The server's name is ignored; the document's own is made safe and given the PDF's extension.
    const QString salvo = BaixaArquivoRetorno(servidor.url(QStringLiteral("/retorno.pdf")), QStringLiteral("../x.exe"));
    EXPECT_EQ(salvo, PastaPrivada() + QStringLiteral("x.pdf"));
    QFile f(salvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pdf);
    EXPECT_FALSE(QFileInfo::exists(QDir(PastaPrivada()).filePath(QStringLiteral("../x.exe"))));
    EXPECT_FALSE(QFileInfo::exists(PastaPrivada() + QStringLiteral("x.exe")));

    // A program, a failed answer, another scheme: refused, nothing written.
    const QStringList antes = QDir(PastaPrivada()).entryList(QDir::Files);
    EXPECT_THROW(BaixaArquivoRetorno(servidor.url(QStringLiteral("/programa")), QStringLiteral("laudo.pdf")), Exception);
    EXPECT_THROW(BaixaArquivoRetorno(servidor.url(QStringLiteral("/falta")), QStringLiteral("laudo.pdf")), Exception);
    EXPECT_THROW(BaixaArquivoRetorno(QStringLiteral("file:///etc/passwd"), QStringLiteral("laudo.pdf")), Exception);
    EXPECT_EQ(QDir(PastaPrivada()).entryList(QDir::Files), antes);
}

} // namespace
} // namespace torka::registry::testing

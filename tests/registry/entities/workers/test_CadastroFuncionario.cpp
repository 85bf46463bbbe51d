// The worker row in the entity editor's transaction: created, given a user and rights by the
// administrator, and read by a second process after the entity editor commits; the rights'
// defaults of a new worker; the user name set or changed only by the administration role, a
// database user of the application, one row per user, each change in the audit log; an
// unknown SEFIP code refused by name.
#include "FuncionarioFixture.h"

#include "registry/entities/workers/DireitosFuncionario.h"

#include "platform/db/DatabaseError.h"

#include <QSet>

namespace torka::registry::testing {
namespace {

// The rights a new worker holds: these flags are 1, the commission mode is 2 ("Ambos"),
// documents are printed without preview, the three approval and release modes are "N", and
// every other right is 0.
QString PadraoEsperado(const QString& coluna)
{
    static const QSet<QString> ligados{
        QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"),      QStringLiteral("PERMITE_INCLUIR_AGENTE"),
        QStringLiteral("PERMITE_REABRIR_PEDIDO"),         QStringLiteral("PERMITE_GERAR_ROM_TELA_PEDIDO"),
        QStringLiteral("PERMITE_REABRIR_REQ_PRODUTO"),    QStringLiteral("PERMITE_ALTERAR_DATA_IMPRESSA"),
        QStringLiteral("CANCELAR_ORDEM_COMPRA_GADO"),     QStringLiteral("CTE_PERMITIR_FATURAR"),
        QStringLiteral("PERMITE_ALTERAR_KM_NEGOCIADO"),   QStringLiteral("PERMITE_INF_QTDE_GANCHOS_ROMAN"),
        QStringLiteral("PERMITE_INF_QTDE_PALLET_ROMAN")};
    if (ligados.contains(coluna))
        return QStringLiteral("1");
    if (coluna == u"MODO_ALTERACAO_COMISSAO")
        return QStringLiteral("2");
    if (coluna == u"MODO_EMISSAO_DOCUMENTO_EDOC")
        return QStringLiteral("I");
    if (coluna == u"APROVACAO_MODO" || coluna == u"APROVACAO_ORCAMENTO" || coluna == u"LIBERACAO_MODO")
        return QStringLiteral("N");
    return QStringLiteral("0");
}

QString Coluna(const char* coluna, const char* onde = "ID_ENTIDADE = 500")
{
    return QStringLiteral("SELECT NVL(TO_CHAR(%1), '<nulo>') FROM TORKA_RH.FUNCIONARIO WHERE %2").arg(QLatin1String(coluna), QLatin1String(onde));
}

TEST_F(FuncionarioTest, UmUsuarioComumCriaOFuncionarioComOsDireitosPadraoQueElTenteMarcar)
{
    // JOAO does not administer rights: what he ticks is not stored, the defaults are.
    ASSERT_EQ(NovoFuncionario([](CadastroFuncionario& f) {
                  Campo(f, "LIBERAR_VENDA", Variant(1));
                  Campo(f, "MODO_ALTERACAO_COMISSAO", Variant(0));
                  Campo(f, "CTE_PERMITIR_FATURAR", Variant(0));
              }),
              QString());
    const QStringList valores = LeDireitos();
    ASSERT_EQ(valores.size(), static_cast<qsizetype>(Direitos().size()));
    int i = 0;
    for (const Direito& d : Direitos())
        EXPECT_EQ(valores[i++], PadraoEsperado(QLatin1String(d.coluna))) << d.coluna;
    // The row itself: the entity's id as its code (its first worker row), employee, active, the
    // entity's name, and the link row of the employee role.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FUNCIONARIO || ' ' || TIPO || ' ' || SITUACAO || ' ' || NOME || ' ' || "
                                   "NVL(USERNAME, '-') FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("500 PR A ACOUGUE BOM CORTE LTDA -"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND "
                                   "ID_TIPO_ENTIDADE = 17")),
              QStringLiteral("1"));
}

TEST_F(FuncionarioTest, OAdministradorDaUsuarioEDireitosEUmSegundoProcessoLe)
{
    ConectaAdministrador();
    ASSERT_EQ(NovoFuncionario([](CadastroFuncionario& f) {
                  Campo(f, "USERNAME", Variant(QStringLiteral(" pedro ")));
                  Campo(f, "LIBERAR_VENDA", Variant(1));
                  Campo(f, "APROVACAO_PAGAMENTO", Variant(1));
                  Campo(f, "APROVACAO_MODO", Variant(QStringLiteral("A")));
                  // Dependent rights whose master is off are reset at save.
                  Campo(f, "ALTERAR_DISTRIBUICAO", Variant(1));
                  Campo(f, "SOLICITA_SENHA_ALTERA_LOTE", Variant(1));
                  Campo(f, "APROVACAO_ORCAMENTO", Variant(QStringLiteral("V")));
              }),
              QString());
    EXPECT_EQ(Probe(QStringLiteral("SELECT USERNAME || ' ' || LIBERAR_VENDA || APROVACAO_MODO || ALTERAR_DISTRIBUICAO || "
                                   "SOLICITA_SENHA_ALTERA_LOTE || APROVACAO_ORCAMENTO FROM TORKA_RH.FUNCIONARIO WHERE "
                                   "ID_ENTIDADE = 500")),
              QStringLiteral("PEDRO 1A00N"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT USUARIO || ' ' || ACTION || ' ' || OBSERVACAO FROM TORKA.LOG_TORKA")),
              QStringLiteral("ANA USERNAME Funcionário 500: usuário '' para 'PEDRO'"));

    // Removing the user from the row is also the administrator's, and also logged.
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.AbreQuery();
    f.qryFuncionario.Edit();
    Campo(f, "SITUACAO", Variant(QStringLiteral("D")));
    ASSERT_FALSE(f.Grava());
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(Coluna("USERNAME")), QStringLiteral("<nulo>"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA.LOG_TORKA")), QStringLiteral("2"));
}

TEST_F(FuncionarioTest, UmUsuarioSoPodeSerUmUsuarioDoBancoComARoleDaAplicacaoEDeUmaSoLinha)
{
    ConectaAdministrador();
    const struct {
        const char* usuario;
        const char* mensagem;
    } casos[] = {
        {"NINGUEM", "Este usuário não está criado no banco de dados, verifique!"},
        {"VISITA", "Este usuário não está criado no banco de dados, verifique!"},
        {"TORKA_USER", "Este usuário não está criado no banco de dados, verifique!"},
        {"JOAO", "O usuário JOAO já pertence ao funcionário "},
    };
    for (const auto& caso : casos) {
        const QString recusa = NovoFuncionario(
            [&](CadastroFuncionario& f) { Campo(f, "USERNAME", Variant(QLatin1String(caso.usuario))); });
        EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(caso.mensagem))) << caso.usuario << ": " << recusa.toStdString();
        EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("0"))
            << caso.usuario;
    }
    // The database keeps one row per user name even when the check is passed by.
    EXPECT_THROW(ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, NOME) VALUES ('JOAO', 'OUTRO')")),
                 std::exception);
}

TEST_F(FuncionarioTest, UmUsuarioComumNaoApontaUmFuncionarioParaOutroLogin)
{
    ConectaAdministrador();
    ASSERT_EQ(NovoFuncionario([](CadastroFuncionario& f) {
                  Campo(f, "USERNAME", Variant(QStringLiteral("PEDRO")));
                  Campo(f, "LIBERAR_VENDA", Variant(1));
              }),
              QString());
    Conecta();  // JOAO, an ordinary user
    const QString antes = Probe(QStringLiteral("SELECT USERNAME || LIBERAR_VENDA || CNH FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500"));
    ASSERT_EQ(antes, QStringLiteral("PEDRO1"));
    for (const char* alvo : {"MARIA", "JOAO", ""}) {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroFuncionario f(c);
        f.AbreQuery();
        f.qryFuncionario.Edit();
        Campo(f, "USERNAME", Variant(QLatin1String(alvo)));
        Campo(f, "CNH", Variant(QStringLiteral("123")));
        const auto recusa = f.Grava();
        ASSERT_TRUE(recusa) << alvo;
        EXPECT_EQ(recusa->mensagem, QStringLiteral("Somente o administrador pode definir o usuário do funcionário!"));
        EXPECT_EQ(f.qryFuncionario.FieldByName(QStringLiteral("USERNAME")).AsString(), QLatin1String(alvo)) << "the typed value stays";
        c.Confirma();
        EXPECT_EQ(Probe(QStringLiteral("SELECT USERNAME || LIBERAR_VENDA || CNH FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), antes) << alvo;
    }
    // His record changes are kept; the rights he ticks are not.
    {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroFuncionario f(c);
        f.AbreQuery();
        f.qryFuncionario.Edit();
        Campo(f, "CNH", Variant(QStringLiteral("123")));
        Campo(f, "LIBERAR_VENDA", Variant(0));
        ASSERT_FALSE(f.Grava());
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(QStringLiteral("SELECT USERNAME || LIBERAR_VENDA || CNH FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("PEDRO1123"));
    // Nor does a statement of his own reach the user name.
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET USERNAME = 'JOAO' WHERE ID_ENTIDADE = 500"));
    EXPECT_THROW(q.ExecSQL(), db::DatabaseError);
    EXPECT_EQ(Probe(Coluna("USERNAME")), QStringLiteral("PEDRO"));
}

// Recording a dismissal takes the worker's login away whoever records it: an ordinary user's
// save of situation "D" empties the user name (a second process reads it), while his own call of
// the removal on an active worker changes nothing. A stored name that differs from the typed
// one only by case and blanks is no change of user.
TEST_F(FuncionarioTest, UmUsuarioComumRegistraADemissaoEOLoginSai)
{
    ConectaAdministrador();
    ASSERT_EQ(NovoFuncionario([](CadastroFuncionario& f) { Campo(f, "USERNAME", Variant(QStringLiteral("PEDRO"))); }), QString());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET USERNAME = ' pedro' WHERE ID_ENTIDADE = 500"));
    Conecta();  // JOAO, an ordinary user
    {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroFuncionario f(c);
        f.AbreQuery();
        f.qryFuncionario.Edit();
        Campo(f, "CNH", Variant(QStringLiteral("77")));
        const auto recusa = f.Grava();
        EXPECT_FALSE(recusa) << (recusa ? recusa->mensagem.toStdString() : std::string());
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(Coluna("CNH")), QStringLiteral("77"));
    // His own call of the removal leaves an active worker's login alone.
    db::Query direto(QStringLiteral("Data_Base"));
    direto.SQL().SetText(QStringLiteral("BEGIN TORKA_RH.PKG_FUNCIONARIO.RETIRA_USUARIO_DEMITIDO(:CODIGO); END;"));
    direto.ParamByName(QStringLiteral("CODIGO")).SetAsString(Probe(Coluna("CODIGO_FUNCIONARIO")));
    direto.ExecSQL();
    EXPECT_EQ(Probe(Coluna("USERNAME")).trimmed(), QStringLiteral("pedro"));
    {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroFuncionario f(c);
        f.AbreQuery();
        f.qryFuncionario.Edit();
        Campo(f, "SITUACAO", Variant(QStringLiteral("D")));
        const auto recusa = f.Grava();
        ASSERT_FALSE(recusa) << recusa->mensagem.toStdString();
        EXPECT_EQ(Probe(Coluna("SITUACAO")), QStringLiteral("A")) << "not before the entity's commit";
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(Coluna("SITUACAO")), QStringLiteral("D"));
    EXPECT_EQ(Probe(Coluna("USERNAME")), QStringLiteral("<nulo>"));
}

// An ordinary user's own statements: a new row with a right or a user name is refused, and
// the defaults' routine writes only a row without a user and without any right.
TEST_F(FuncionarioTest, UmUsuarioComumNaoInsereDireitosNemOsObtemPelaRotinaDosPadroes)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, USERNAME) "
                                   "VALUES (901, 500, 'PR', 'PEDRO')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, LIBERAR_VENDA) "
                                   "VALUES (902, 500, 'PR', 0)"));
    const auto executa = [](const QString& sql) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.ExecSQL();
    };
    for (const char* sql : {"INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, LIBERAR_VENDA) VALUES (903, 500, 'PR', 1)",
                            "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, USERNAME) VALUES (903, 500, 'PR', 'JOAO')"})
        EXPECT_THROW(executa(QLatin1String(sql)), db::DatabaseError) << sql;
    for (const char* codigo : {"901", "902"})
        executa(QStringLiteral("BEGIN TORKA_RH.PKG_FUNCIONARIO.DIREITOS_PADRAO(%1); END;").arg(QLatin1String(codigo)));
    const QString lidos = QStringLiteral("NVL(TO_CHAR(VISUALIZA_PEDIDOS_USUARIO), '-') || NVL(TO_CHAR(LIBERAR_VENDA), '-')");
    EXPECT_EQ(Probe(QStringLiteral("SELECT %1 FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 901").arg(lidos)), QStringLiteral("--"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT %1 FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 902").arg(lidos)), QStringLiteral("-0"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 903")), QStringLiteral("0"));
}

TEST_F(FuncionarioTest, UmCodigoSefipDesconhecidoEhRecusadoPeloNome)
{
    EXPECT_EQ(NovoFuncionario([](CadastroFuncionario& f) { Campo(f, "CODIGO_OCORRENCIA_SEFIP", Variant(QStringLiteral("99"))); }),
              QStringLiteral("Código de Ocorrência SEFIP 99 não cadastrado!"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("0"));
    EXPECT_EQ(NovoFuncionario([](CadastroFuncionario& f) { Campo(f, "CODIGO_OCORRENCIA_SEFIP", Variant(QStringLiteral("05"))); }),
              QString());
    EXPECT_EQ(Probe(Coluna("ID_OCORRENCIA_SEFIP")), QStringLiteral("3"));
}

} // namespace
} // namespace torka::registry::testing

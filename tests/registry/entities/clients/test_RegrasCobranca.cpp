// The rules of the client's collection lists, sales agents and small detail editors: a Sefaz
// occurrence is never deleted, the SCPC Boa Vista reason is required, an attached file is kept
// as its bytes and opened only through the platform's open; one default collection kind, and
// only a kind that allows it; a removed agent is stamped and revived with its old visit plan;
// a family/group pair once per client; restricted information values; a credit document of
// the client's registration type; a dependant's CPF.
#include "FilhasFixture.h"

#include "registry/entities/clients/details/ListaAgentesCliente.h"
#include "registry/entities/clients/details/CobrancaCliente.h"
#include "registry/entities/clients/details/DetalhesCliente.h"
#include "registry/entities/clients/details/Dialogos.h"

#include <QDir>

namespace torka::registry::testing {
namespace {

TEST_F(FilhasTest, OcorrenciaSefazNuncaEExcluidaEAsOutrasSoComConfirmacao)
{
    // Seeds an occurrence of type Z, the one the editor must protect; its text is not editable
    // either.
    Semeia(QStringLiteral("INSERT INTO TORKA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, "
                                   "DATA, TIPO_CONSULTA, HISTORICO) VALUES (900, 500, SYSDATE - 1, 'Z', 'CONSULTA SEFAZ')"));
    OcorrenciasCliente ocorrencias(*entidade);
    ocorrencias.lista.Abre(500);
    EXPECT_FALSE(ocorrencias.HistoricoEditavel());
    // Each expected message is queued before the call that shows it. No answer is given here,
    // because the refusal comes instead of the confirmation.
    dialogs.ExpectMessage(QStringLiteral("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência "
                                         "Sefaz."));
    ocorrencias.Exclui();
    ocorrencias.lista.Novo();
    // A new occurrence starts with type O, whose description is filled in by the time the row is
    // written.
    EXPECT_EQ(F(ocorrencias.lista, "TIPO_CONSULTA").AsString(), QStringLiteral("O"));
    F(ocorrencias.lista, "HISTORICO").SetAsString(QStringLiteral("CLIENTE LIGOU"));
    ASSERT_EQ(Grava(ocorrencias.lista), QString());
    EXPECT_EQ(F(ocorrencias.lista, "DESC_TIPO_CONSULTA").AsString(), QStringLiteral("Outras"));
    EXPECT_TRUE(ocorrencias.HistoricoEditavel());
    // Answered no first: the row must survive, or the next Exclui would find just the Sefaz row
    // and show the refusal instead of the question.
    dialogs.ExpectMessage(QString::fromUtf8(kExcluirRegistro), ui::mrNo);
    ocorrencias.Exclui();
    dialogs.ExpectMessage(QString::fromUtf8(kExcluirRegistro), ui::mrYes);
    ocorrencias.Exclui();
    ASSERT_TRUE(entidade->Confirma());
    // Count and type together show which row is left: the seeded Z one, while the O one is gone.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(TIPO_CONSULTA) FROM TORKA_FIN.OCORRENCIA_CLIENTE")),
              QStringLiteral("1 Z"));
}

TEST_F(FilhasTest, MotivoBoaVistaExigidoSoParaEsseTipo)
{
    OcorrenciasCliente ocorrencias(*entidade);
    ocorrencias.lista.Abre(500);
    ocorrencias.lista.Novo();
    F(ocorrencias.lista, "TIPO_CONSULTA").SetAsString(QStringLiteral("B"));
    dialogs.ExpectMessage(QStringLiteral("Atenção! Quando o Tipo Ocorrência for \"SCPC Boa Vista\" o Motivo Ocorrência deve "
                                         "ser informado."));
    // The abort leaves the new row in edit, so the reason can be filled in and the same row
    // written again.
    EXPECT_EQ(Grava(ocorrencias.lista), QStringLiteral("<abort>"));
    F(ocorrencias.lista, "BV_MOTIVO_OCORRENCIA").SetAsInteger(4);
    ASSERT_EQ(Grava(ocorrencias.lista), QString());
    EXPECT_EQ(F(ocorrencias.lista, "DESC_MOTIVO_OCORRENCIA").AsString(), QStringLiteral("PROTESTO"));
    // Another type drops the reason.
    ocorrencias.lista.q.Edit();
    // Type E needs no reason, so the 4 entered before must not stay with the row.
    F(ocorrencias.lista, "TIPO_CONSULTA").SetAsString(QStringLiteral("E"));
    ASSERT_EQ(Grava(ocorrencias.lista), QString());
    ASSERT_TRUE(entidade->Confirma());
    // The dropped reason is stored as 0, not null: a null would give "E " without a digit.
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO_CONSULTA || ' ' || BV_MOTIVO_OCORRENCIA FROM TORKA_FIN.OCORRENCIA_CLIENTE")),
              QStringLiteral("E 0"));
}

TEST_F(FilhasTest, ArquivoDaOcorrenciaGuardadoComoBytesEAbertoPelaPlataforma)
{
    ShellAnotado shell;
    // The recorder takes the place of the platform's open, so the test sees what would be opened
    // without starting a program.
    DefineShell(&shell);
    // The length is given because the data holds a zero byte; without it the array would stop
    // after the first nine. Nine bytes up to the line feed, three binary ones, four of " fim" and
    // the literal's closing zero make 17.
    const QByteArray bytes("%PDF-1.4\n\x00\xff\x10 fim", 17);
    const QString origem = Arquivo("serasa.pdf", bytes);
    OcorrenciasCliente ocorrencias(*entidade);
    ocorrencias.lista.Abre(500);
    ocorrencias.lista.Novo();
    F(ocorrencias.lista, "HISTORICO").SetAsString(QStringLiteral("CONSULTA SERASA"));
    // The dialog returns a full path, but the row keeps the bare file name.
    dialogs.ExpectOpenFile(origem);
    ocorrencias.AnexaArquivo();
    EXPECT_EQ(F(ocorrencias.lista, "NOME_ARQUIVO").AsString(), QStringLiteral("serasa.pdf"));
    // A cancelled dialog keeps the stored name.
    dialogs.ExpectOpenFile(QString());
    ocorrencias.AnexaArquivo();
    EXPECT_EQ(F(ocorrencias.lista, "NOME_ARQUIVO").AsString(), QStringLiteral("serasa.pdf"));
    ASSERT_EQ(Grava(ocorrencias.lista), QString());
    // Opened before the entity is confirmed, so the attachment is available from a row not yet
    // committed.
    ocorrencias.AbreAnexo();
    EXPECT_EQ(Aberto(shell), std::make_pair(bytes, QStringLiteral("serasa.pdf")));
    ASSERT_TRUE(entidade->Confirma());
    // A stored length of 17 proves that the column was not cut at the zero byte.
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME_ARQUIVO || ' ' || LENGTH(ARQUIVO_OCORRENCIA) FROM TORKA_FIN.OCORRENCIA_CLIENTE")),
              QStringLiteral("serasa.pdf 17"));
    // The recorder is a local object, so it must be unregistered before the test returns and
    // destroys it.
    DefineShell(nullptr);
}

TEST_F(FilhasTest, UmaSoEspeciePadraoEApenasDasQuePermitem)
{
    EspeciesCobrancaCliente especies(*entidade);
    especies.lista.Abre(500);
    // Follows the order of a user's input: new row, kind, leaving the kind's field, then the
    // default mark. It returns the result of the write and leaves a refused row open.
    const auto adiciona = [&](int especie, int padrao) {
        especies.lista.Novo();
        F(especies.lista, "ID_ESPECIE_COBRANCA").SetAsInteger(especie);
        especies.EspecieSaida();
        F(especies.lista, "PADRAO").SetAsInteger(padrao);
        return Grava(especies.lista);
    };
    dialogs.ExpectMessage(QStringLiteral("A Espécie de cobrança 2 - CARTEIRA, não possui permissão para ser utilizada como "
                                         "padrão! Por favor, verifique!"));
    // Kind 2 exists but may not be the default, so it is the mark that is refused and not the
    // kind.
    EXPECT_EQ(adiciona(2, 1), QStringLiteral("<abort>"));
    // Works on the row the abort left open; clearing the mark is enough to get it written.
    F(especies.lista, "PADRAO").SetAsInteger(0);
    EXPECT_EQ(Grava(especies.lista), QString()) << "accepted as a kind that is not the default";
    EXPECT_EQ(F(especies.lista, "TIPO_COBRANCA").AsString(), QStringLiteral("Carteira"));
    // Kind 1 may be the default and no other row is marked yet, so this becomes the single
    // default.
    EXPECT_EQ(adiciona(1, 1), QString());
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! Por "
                                         "favor verifique."));
    // Kind 3 passes the permission check and fails because kind 1 already holds the mark.
    EXPECT_EQ(adiciona(3, 1), QStringLiteral("<abort>"));
    EXPECT_TRUE(especies.lista.EmEdicao()) << "the row stays for correction";
    // A value that is neither 0 nor 1 counts as not being the default, so it does not clash with
    // kind 1.
    F(especies.lista, "PADRAO").SetAsInteger(7);
    EXPECT_EQ(Grava(especies.lista), QString());
    EXPECT_EQ(F(especies.lista, "DESCRICAO_PADRAO").AsString(), QStringLiteral("Não"));
    ASSERT_TRUE(entidade->Confirma());
    // Three rows with a sum of 1: the 7 was not stored as it stood, or the sum would be 8.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(PADRAO) FROM TORKA_FIN.ESPECIE_COBRANCA_CLIENTE")),
              QStringLiteral("3 1"));
}

TEST_F(FilhasTest, ComplementoDaInstrucaoConformeOTipo)
{
    InstrucoesCliente instrucoes(*entidade);
    instrucoes.lista.Abre(500);
    instrucoes.lista.Novo();
    F(instrucoes.lista, "CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(10);
    // Leaving the field fills the description, and the result depends on the instruction: false
    // for 10, true for 11.
    EXPECT_FALSE(instrucoes.InstrucaoSaida());
    EXPECT_EQ(F(instrucoes.lista, "DESCRICAO").AsString(), QStringLiteral("PROTESTAR"));
    F(instrucoes.lista, "CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(11);
    EXPECT_TRUE(instrucoes.InstrucaoSaida());
    // The row served for the lookups and is dropped unwritten.
    instrucoes.lista.q.Cancel();
}

TEST_F(FilhasTest, AgenteRemovidoEReativadoComOPlanoAntigo)
{
    ListaAgentesCliente agentes(*entidade);
    agentes.lista.Abre(500);
    agentes.lista.Novo();
    EXPECT_EQ(F(agentes.lista, "PERIODICIDADE_VISITA").AsString(), QStringLiteral("S"));
    F(agentes.lista, "CODIGO_REPRESENTANTE").SetAsInteger(700);
    F(agentes.lista, "ROTA_VISITA").SetAsInteger(12);
    // The day names are turned into numbers when the row is written: "Terça" gives 3, with Sunday
    // as 1. The lower-case "sexta" matches no name and leaves its number null.
    F(agentes.lista, "DESC_DIA_VISITA").SetAsString(QStringLiteral("Terça"));
    F(agentes.lista, "DESC_DIA_VISITA2").SetAsString(QStringLiteral("sexta"));
    ASSERT_EQ(Grava(agentes.lista), QString());
    EXPECT_EQ(F(agentes.lista, "DIA_VISITA").AsInteger(), 3);
    EXPECT_TRUE(F(agentes.lista, "DIA_VISITA2").IsNull()) << "the names are compared exactly";
    dialogs.ExpectMessage(QString::fromUtf8(kExcluirRegistro), ui::mrYes);
    // The link leaves the list but its row stays in the table, which is what lets it be revived
    // below.
    agentes.Exclui();
    EXPECT_TRUE(agentes.lista.q.IsEmpty());
    // Agent 700 does have a removed link now, but the list is not inserting, so nothing is
    // revived.
    EXPECT_FALSE(agentes.AtualizaDataExclusaoAgente(500, 700)) << "only while a link is being inserted";
    agentes.lista.Novo();
    F(agentes.lista, "CODIGO_REPRESENTANTE").SetAsInteger(700);
    // Differs from the stored route 12 on purpose, to show which of the two plans survives.
    F(agentes.lista, "ROTA_VISITA").SetAsInteger(99);
    // Agent 701 has no removed link. The false result leaves the insert open, as the next call
    // needs it.
    EXPECT_FALSE(agentes.AtualizaDataExclusaoAgente(500, 701));
    // The removed link returns in place of the row being inserted: one record, with route 12
    // instead of the 99 just typed.
    EXPECT_TRUE(agentes.AtualizaDataExclusaoAgente(500, 700));
    ASSERT_EQ(agentes.lista.q.RecordCount(), 1);
    EXPECT_EQ(F(agentes.lista, "ROTA_VISITA").AsInteger(), 12);
    ASSERT_TRUE(entidade->Confirma());
    // A single row proves that no second link was added, and "-" that the removal stamp was
    // cleared.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(ROTA_VISITA) || ' ' || NVL(MAX(USUARIO_EXCLUSAO), '-') "
                                   "FROM TORKA_FIN.CLIENTE_REPRESENTANTE")),
              QStringLiteral("1 12 -"));
}

TEST_F(FilhasTest, AgenteSemPermissaoNaoERemovido)
{
    Semeia(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, "
                                   "CODIGO_REPRESENTANTE) VALUES (900, 500, 700)"));
    ListaAgentesCliente agentes(*entidade);
    // A permission that answers no stops the removal. The test before left permissao unset and its
    // removal went through.
    agentes.permissao = [] { return false; };
    agentes.lista.Abre(500);
    agentes.Exclui();
    EXPECT_EQ(agentes.lista.q.RecordCount(), 1);
}

TEST_F(FilhasTest, FamiliaEGrupoUmaVezPorCliente)
{
    FamiliaGrupoCliente grupos(*entidade);
    QList<int> atualizados;
    // Records just family and group, so one successful write gives exactly two numbers.
    grupos.AtualizaGridFamiliaGrupo = [&](int, int familia, int grupo) { atualizados << familia << grupo; };
    const auto adiciona = [&](const char* recusa) {
        // Opens the editor for a new pair of client 500, with -1 given for both family and group.
        grupos.PreparaDetalhe(500, -1, -1, true);
        dialogs.ExpectMessage(QStringLiteral("O código da família não é válido."));
        // With no family chosen yet, the search for groups is refused with the message queued
        // above.
        EXPECT_FALSE(grupos.PodePesquisarGrupo());
        grupos.q.FieldByName(QStringLiteral("CODIGO_FAMILIA")).SetAsInteger(1);
        grupos.FamiliaSaida();
        grupos.q.FieldByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(2);
        grupos.GrupoSaida();
        if (recusa)
            dialogs.ExpectMessage(QString::fromUtf8(recusa));
        return grupos.Grava();
    };
    EXPECT_TRUE(adiciona(nullptr));
    // The grid callback ran once, for the pair just written.
    EXPECT_EQ(atualizados, (QList<int>{1, 2}));
    EXPECT_EQ(grupos.q.FieldByName(QStringLiteral("DESCRICAO_GRUPO")).AsString(), QStringLiteral("SUINA"));
    // The same pair 1/2 for the same client is refused, and Grava reports it by returning false
    // rather than by raising.
    EXPECT_FALSE(adiciona("Esta família e este grupo já estão cadastrados."));
    EXPECT_EQ(grupos.q.State(), db::DataSetState::Edit) << "the editor stays on the row";
    // Changing the family empties the group.
    grupos.q.FieldByName(QStringLiteral("CODIGO_FAMILIA")).SetAsInteger(9);
    // A group belongs to its family, so group 2 may not stay once the family is 9.
    grupos.FamiliaSaida();
    EXPECT_TRUE(grupos.q.FieldByName(QStringLiteral("CODIGO_GRUPO")).IsNull());
    grupos.q.Cancel();
    ASSERT_TRUE(entidade->Confirma());
    // After the refused duplicate and the cancelled change, the first pair is the one row stored.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.GRUPO_CLIENTE")), QStringLiteral("1"));
}

TEST_F(FilhasTest, InformacaoRestritaAosValoresDoTipo)
{
    InformacoesCliente info(*entidade);
    info.Abre(500);
    EXPECT_TRUE(info.lista.q.IsEmpty());
    info.lista.Novo();
    // The keys are open while the row is new and closed once it is written, as the check after the
    // write shows.
    EXPECT_TRUE(info.ChavesEditaveis());
    F(info.lista, "CODIGO_FORNECEDOR").SetAsInteger(500);
    F(info.lista, "ID_TIPO_INFORMACAO").SetAsInteger(1);
    F(info.lista, "VALOR").SetAsString(QStringLiteral("45"));
    dialogs.ExpectMessage(QStringLiteral("Valor inválido para este tipo de informação !"));
    // The helper also takes a callable; here it wraps the field's exit check, whose abort comes
    // before any write.
    EXPECT_EQ(Grava([&] { info.ValorSaida(); }), QStringLiteral("<abort>"));
    // 30 is one of the values listed for type 1, so leaving the field finds its description.
    F(info.lista, "VALOR").SetAsString(QStringLiteral("30"));
    info.ValorSaida();
    EXPECT_EQ(F(info.lista, "DESCRICAO_VALOR").AsString(), QStringLiteral("TRINTA DIAS"));
    ASSERT_EQ(Grava([&] { info.Grava(); }), QString());
    EXPECT_EQ(info.Q_Entidade2_Fornecedor.RecordCount(), 1) << "the supplier list follows";
    EXPECT_FALSE(info.ChavesEditaveis());
    // An unrestricted type takes any value.
    info.lista.Novo();
    F(info.lista, "CODIGO_FORNECEDOR").SetAsInteger(500);
    F(info.lista, "ID_TIPO_INFORMACAO").SetAsInteger(2);
    F(info.lista, "VALOR").SetAsString(QStringLiteral("QUALQUER"));
    ASSERT_EQ(Grava([&] { info.Grava(); }), QString());
    // The same supplier holds two rows because their information types differ.
    EXPECT_EQ(info.lista.q.RecordCount(), 2);
}

TEST(DetalhesCliente, DocumentoDoTipoDeCadastroECpfDoDependente)
{
    // (The document check reads the database: see FilhasTest.DocumentoDeOutroTipoDeCadastro.)
    const std::tuple<const char*, bool, bool> casos[] = {
        {"", true, true},           {"529.982.247-25", true, true}, {"111.111.111-12", true, false},
        {"5299822472a", true, false}, {"111.111.111-12", false, true}, {" - . ", true, true},
    };
    for (const auto& [cpf, valida, aceito] : casos)
        EXPECT_EQ(!VerificaCpfDependente(QString::fromLatin1(cpf), valida).has_value(), aceito) << cpf << " " << valida;
}

TEST_F(FilhasTest, DocumentoDeOutroTipoDeCadastro)
{
    // Document 41 fits registration type 1 and is refused for type 2, so the pair decides and not
    // the document alone.
    EXPECT_FALSE(VerificaDocumentoCredito(Variant(41), Variant(1)).has_value());
    const auto recusa = VerificaDocumentoCredito(Variant(41), Variant(2));
    // Asserted first, because the next line reads the value and an empty optional has none.
    ASSERT_TRUE(recusa.has_value());
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Este documento não pertence ao tipo de cadastro informado no cliente !"));
}

} // namespace
} // namespace torka::registry::testing

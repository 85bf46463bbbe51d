#include "registry/entities/suppliers/AnotacoesFornecedor.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/EnderecoEntidade.h"

#include <QDate>

#include <vector>

namespace torka::registry {

namespace {

// The supplier's code as the queue keeps it (text, without decimals).
QString Chave(double codigo) { return QString::number(codigo, 'f', 0); }

} // namespace

AnotacoesFornecedor::AnotacoesFornecedor(CadastroEntidade& entidade) : entidade_(entidade)
{
    const QString base = entidade.qryEntidade.DatabaseName();
    Q_Ocorrencia.Name = QStringLiteral("Q_Ocorrencia");
    Q_Ocorrencia.SetDatabaseName(base);
    Q_Ocorrencia.SQL().SetText(QStringLiteral(
        "SELECT ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO, DATA_CRIACAO, USUARIO_LEITURA, DATA_LEITURA, HISTORICO "
        "FROM TORKA_MAT.OCORRENCIA_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY DATA_CRIACAO DESC, "
        "ID_OCORRENCIA_FORNECEDOR DESC"));
    Q_Ocorrencia.SetCachedUpdates(true);
    Q_Ocorrencia.SetUpdateObject(&pd_Ocorrencia);
    pd_Ocorrencia.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO, DATA_CRIACAO, "
        "USUARIO_LEITURA, DATA_LEITURA, HISTORICO) VALUES (:ID_OCORRENCIA_FORNECEDOR, :CODIGO_FORNECEDOR, :USUARIO, "
        ":DATA_CRIACAO, :USUARIO_LEITURA, :DATA_LEITURA, :HISTORICO)"));
    pd_Ocorrencia.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_MAT.OCORRENCIA_FORNECEDOR SET USUARIO = :USUARIO, DATA_CRIACAO = :DATA_CRIACAO, USUARIO_LEITURA = "
        ":USUARIO_LEITURA, DATA_LEITURA = :DATA_LEITURA, HISTORICO = :HISTORICO WHERE ID_OCORRENCIA_FORNECEDOR = "
        ":OLD_ID_OCORRENCIA_FORNECEDOR"));
    pd_Ocorrencia.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_MAT.OCORRENCIA_FORNECEDOR WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR"));
    Q_Ocorrencia.AfterInsert = [this](db::Dataset&) {
        Q_Ocorrencia.FieldByName(QStringLiteral("ID_OCORRENCIA_FORNECEDOR"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_MAT.SQ_OCORRENCIA_FORNECEDOR")));
        Q_Ocorrencia.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor_);
        Q_Ocorrencia.FieldByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
        // The day of the station the occurrence is written at.
        Q_Ocorrencia.FieldByName(QStringLiteral("DATA_CRIACAO")).SetValue(Variant(DateTime::fromQDate(QDate::currentDate())));
    };

    qryArmazem.Name = QStringLiteral("qryArmazem");
    qryArmazem.SetDatabaseName(base);
    qryArmazem.SQL().SetText(QStringLiteral(
        "SELECT A.ID_ARMAZEM, A.CODIGO_FORNECEDOR, A.NOME, A.ENDERECO, A.BAIRRO, A.CEP, A.CIDADE, A.ESTADO, A.FONE, "
        "A.OBSERVACAO, A.CAPACIDADE_ARMAZENAMENTO, A.UNIDADE_MEDIDA, F.RAZAO_SOCIAL FROM TORKA_MAT.ARMAZEM A JOIN "
        "TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR WHERE A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "ORDER BY A.NOME, A.ID_ARMAZEM"));
    qryArmazem.SetCachedUpdates(true);
    qryArmazem.SetUpdateObject(&updtArmazem);
    updtArmazem.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_MAT.ARMAZEM (ID_ARMAZEM, CODIGO_FORNECEDOR, NOME, ENDERECO, BAIRRO, CEP, CIDADE, ESTADO, FONE, "
        "OBSERVACAO, CAPACIDADE_ARMAZENAMENTO, UNIDADE_MEDIDA) VALUES (:ID_ARMAZEM, :CODIGO_FORNECEDOR, :NOME, :ENDERECO, "
        ":BAIRRO, :CEP, :CIDADE, :ESTADO, :FONE, :OBSERVACAO, :CAPACIDADE_ARMAZENAMENTO, :UNIDADE_MEDIDA)"));
    updtArmazem.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_MAT.ARMAZEM SET CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, NOME = :NOME, ENDERECO = :ENDERECO, BAIRRO = "
        ":BAIRRO, CEP = :CEP, CIDADE = :CIDADE, ESTADO = :ESTADO, FONE = :FONE, OBSERVACAO = :OBSERVACAO, "
        "CAPACIDADE_ARMAZENAMENTO = :CAPACIDADE_ARMAZENAMENTO, UNIDADE_MEDIDA = :UNIDADE_MEDIDA WHERE ID_ARMAZEM = "
        ":OLD_ID_ARMAZEM"));
    updtArmazem.DeleteSQL().SetText(QStringLiteral("DELETE FROM TORKA_MAT.ARMAZEM WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM"));
    qryArmazem.AfterInsert = [this](db::Dataset&) {
        qryArmazem.FieldByName(QStringLiteral("ID_ARMAZEM")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_MAT.SQ_ID_ARMAZEM")));
        qryArmazem.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor_);
    };

    // Read only: the list's changes (the ticks) are kept in memory and never written.
    Q_Notificacoes.Name = QStringLiteral("Q_Notificacoes");
    Q_Notificacoes.SetDatabaseName(base);
    Q_Notificacoes.SQL().SetText(QStringLiteral(
        "SELECT 0 SELECIONADO, ID_NOTIFICACAO, DATA_CRIACAO, REMETENTE, DESTINATARIO, ASSUNTO, TENTATIVA, "
        "NOTIFICACAO_EXPIRADA, MSG_ERRO, DATA_ENVIO, CASE WHEN DATA_ENVIO IS NOT NULL THEN 'Enviado' WHEN NVL(TENTATIVA, 0) "
        ">= 2 THEN 'Erro' ELSE 'Aguardando' END SITUACAO FROM TORKA.NOTIFICACAO WHERE TABELA = 'TORKA_MAT.FORNECEDOR' AND "
        "CHAVE = :CHAVE ORDER BY DATA_CRIACAO DESC, ID_NOTIFICACAO DESC"));
    Q_Notificacoes.SetCachedUpdates(true);
}

void AnotacoesFornecedor::Abre(double codigoFornecedor)
{
    fornecedor_ = codigoFornecedor;
    for (db::Query* q : {&Q_Ocorrencia, &qryArmazem}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(codigoFornecedor);
        q->Open();
    }
}

bool AnotacoesFornecedor::ArmazemVisivel()
{
    const Variant ramo = RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAMO_ATIVIDADE"),
                                      QStringLiteral("CODIGO_EMPRESA"), {}, RetornaEmpresa());
    return ramo.AsString().toUpper() == u"AGRI";
}

void AnotacoesFornecedor::CepArmazemSaida()
{
    if (!EmDigitacao(qryArmazem))
        return;
    db::Query q(qryArmazem.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT C.LOGRADOURO, CI.DESCRICAO, CI.UF FROM TORKA_FIN.CEP C JOIN TORKA_FIN.CIDADE CI ON "
                                   "CI.ID_CIDADE = C.CODIGO_CIDADE WHERE C.CEP = :CEP"));
    q.ParamByName(QStringLiteral("CEP")).SetAsString(qryArmazem.FieldByName(QStringLiteral("CEP")).AsString());
    q.Open();
    const auto poe = [this, &q](const char* coluna, int indice) {
        db::Field& f = qryArmazem.FieldByName(QLatin1String(coluna));
        if (q.IsEmpty())
            f.Clear();
        else
            f.SetValue(q.Fields(indice).Value());
    };
    poe("ENDERECO", 0);
    poe("CIDADE", 1);
    poe("ESTADO", 2);
}

void AnotacoesFornecedor::UnidadeArmazemSaida()
{
    if (!EmDigitacao(qryArmazem))
        return;
    db::Field& unidade = qryArmazem.FieldByName(QStringLiteral("UNIDADE_MEDIDA"));
    if (unidade.AsString().isEmpty())
        return;
    const Variant guardada = RetornaCampo(QStringLiteral("TORKA_MAT.UNIDADE_MEDIDA"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                                          QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {}, Variant(unidade.AsString().toUpper()));
    if (guardada.isNull())
        throw Exception(QStringLiteral("Unidade de medida %1 não cadastrada!").arg(unidade.AsString()));
    unidade.SetValue(guardada);
}

bool AnotacoesFornecedor::OcorrenciaEditavel() const
{
    return Q_Ocorrencia.IsEmpty() || Q_Ocorrencia.FieldByName(QStringLiteral("USUARIO_LEITURA")).AsString().isEmpty() ||
           Q_Ocorrencia.State() == db::DataSetState::Insert;
}

bool AnotacoesFornecedor::AbreNotificacoes()
{
    Q_Notificacoes.Close();
    Q_Notificacoes.ParamByName(QStringLiteral("CHAVE")).SetAsString(Chave(fornecedor_));
    Q_Notificacoes.Open();
    return !Q_Notificacoes.IsEmpty();
}

QString AnotacoesFornecedor::MensagemErro() const
{
    const QString texto = Q_Notificacoes.IsEmpty() ? QString() : Q_Notificacoes.FieldByName(QStringLiteral("MSG_ERRO")).AsString();
    return texto.isEmpty() ? QStringLiteral("Mensagem de erro não disponível") : texto;
}

int AnotacoesFornecedor::ReincluiMarcadas()
{
    if (EmDigitacao(Q_Notificacoes))
        Q_Notificacoes.Post();
    int marcadas = 0;
    std::vector<double> naoEnviadas;
    for (Q_Notificacoes.First(); !Q_Notificacoes.Eof(); Q_Notificacoes.Next()) {
        if (Q_Notificacoes.FieldByName(QStringLiteral("SELECIONADO")).AsInteger() != 1)
            continue;
        ++marcadas;
        if (Q_Notificacoes.FieldByName(QStringLiteral("DATA_ENVIO")).IsNull())
            naoEnviadas.push_back(Q_Notificacoes.FieldByName(QStringLiteral("ID_NOTIFICACAO")).AsFloat());
    }
    if (marcadas == 0)
        return 0;
    entidade_.GaranteTransacao();
    {
        db::Savepoint ponto(entidade_.Base());
        try {
            db::Query q(Q_Notificacoes.DatabaseName());
            q.SQL().SetText(QStringLiteral(
                "UPDATE TORKA.NOTIFICACAO SET TENTATIVA = 0, NOTIFICACAO_EXPIRADA = 0 WHERE ID_NOTIFICACAO = :ID_NOTIFICACAO"));
            for (const double id : naoEnviadas) {
                q.ParamByName(QStringLiteral("ID_NOTIFICACAO")).SetAsFloat(id);
                q.ExecSQL();
            }
            ponto.Release();
        } catch (...) {
            ponto.RollbackTo();
            throw;
        }
    }
    AbreNotificacoes();
    return marcadas;
}

QString SqlPesquisaUnidadeArmazem()
{
    return QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_UNIDADE_MEDIDA \"Código\" FROM TORKA_MAT.UNIDADE_MEDIDA ORDER "
                          "BY DESCRICAO");
}

} // namespace torka::registry

#include "registry/entities/clients/ProprietariosCliente.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/clients/LinhasCliente.h"
#include "platform/values/Exceptions.h"

#include <cmath>

namespace torka::registry {

namespace {

qint64 Centesimos(double percentual) { return std::llround(percentual * 100.0); }

QString SemMascara(const QString& documento)
{
    QString limpo;
    for (QChar c : documento)
        if (c.isLetterOrNumber())
            limpo += c;
    return limpo;
}

} // namespace

RegrasProprietario RegrasProprietario::Le(const QString& documentoEntidade)
{
    RegrasProprietario r;
    r.validarCnpjCpf = RetornaConfiguracao(QStringLiteral("VALIDAR_CNPJ_CPF")).AsInteger() == 1;
    r.aprovacaoLimiteCredito = RetornaConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).AsInteger() == 1;
    r.documentoEntidade = documentoEntidade;
    return r;
}

std::optional<QString> VerificaDocumentoProprietario(const QString& documento)
{
    const QString limpo = SemMascara(documento);
    if (limpo.size() < 11 || (limpo.size() == 11 && !ValidaCpf(limpo)))
        return QStringLiteral("CPF inválido !");
    if (limpo.size() == 12 || limpo.size() == 13 || (limpo.size() == 14 && !ValidaCnpj(limpo)))
        return QStringLiteral("CNPJ inválido !");
    return std::nullopt;
}

qint64 TotalParticipacao(double codigoCliente, double percentualAntigo, double percentualNovo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(PERCENTUAL), 0) FROM TORKA_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    q.Open();
    return Centesimos(q.Fields(0).AsFloat()) - Centesimos(percentualAntigo) + Centesimos(percentualNovo);
}

ProprietariosCliente::ProprietariosCliente()
{
    db::Query& q = Q_Entidade2_Proprietario;
    q.Name = QStringLiteral("Q_Entidade2_Proprietario");
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, DATA_ENTRADA FROM "
                                   "TORKA_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY NOME"));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&Upd_Entidade2_Proprietario);
    Upd_Entidade2_Proprietario.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, "
        "DATA_ENTRADA) VALUES (:ID_CLIENTE_PROPRIETARIO, :CODIGO_CLIENTE, :NOME, :CPF, :PERCENTUAL, :DATA_ENTRADA)"));
    Upd_Entidade2_Proprietario.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.CLIENTE_PROPRIETARIO SET CODIGO_CLIENTE = :CODIGO_CLIENTE, NOME = :NOME, CPF = :CPF, PERCENTUAL = "
        ":PERCENTUAL, DATA_ENTRADA = :DATA_ENTRADA WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO"));
    Upd_Entidade2_Proprietario.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO"));
    q.AfterInsert = [this](db::Dataset& d) {
        old_percentual = 0;
        d.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente_);
        d.FieldByName(QStringLiteral("ID_CLIENTE_PROPRIETARIO"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_CLIENTE_PROPRIETARIO")));
        d.FieldByName(QStringLiteral("PERCENTUAL")).SetAsFloat(0);
    };
    q.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

void ProprietariosCliente::Abre(double codigoCliente)
{
    codigoCliente_ = codigoCliente;
    AbreDoCliente(Q_Entidade2_Proprietario, QStringLiteral("CODIGO_CLIENTE"), codigoCliente);
}

void ProprietariosCliente::Altera()
{
    old_percentual = Q_Entidade2_Proprietario.FieldByName(QStringLiteral("PERCENTUAL")).AsFloat();
    Q_Entidade2_Proprietario.Edit();
}

void ProprietariosCliente::antesGravar()
{
    db::Query& q = Q_Entidade2_Proprietario;
    const QString cpf = q.FieldByName(QStringLiteral("CPF")).AsString();
    if (regras.validarCnpjCpf)
        if (auto erro = VerificaDocumentoProprietario(cpf))
            throw Exception(*erro);
    if (!regras.aprovacaoLimiteCredito)
        return;
    if (cpf == regras.documentoEntidade)
        throw Exception(QStringLiteral("CPF/CNPJ Inválido !"));
    const qint64 total =
        TotalParticipacao(codigoCliente_, old_percentual, q.FieldByName(QStringLiteral("PERCENTUAL")).AsFloat());
    if (total > 10000)
        throw Exception(QStringLiteral("Percentual sobre participação Excede 100%"));
    if (total < 10000 && aviso)
        aviso(QStringLiteral("Percentual sobre participação não Excedeu 100%"));
    db::Query outros(QStringLiteral("Data_Base"));
    outros.SQL().SetText(QStringLiteral("SELECT DISTINCT CODIGO_CLIENTE FROM TORKA_FIN.CLIENTE_PROPRIETARIO WHERE CPF = :CPF "
                                        "AND CODIGO_CLIENTE <> :CODIGO_CLIENTE ORDER BY CODIGO_CLIENTE"));
    outros.ParamByName(QStringLiteral("CPF")).SetAsString(cpf);
    outros.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente_);
    outros.Open();
    QStringList codigos;
    for (; !outros.Eof(); outros.Next())
        codigos << outros.Fields(0).AsString();
    if (codigos.isEmpty())
        return;
    const QString texto = QStringLiteral("O sócio %1 é também sócio do(s) seguinte(s) cliente(s): %2. Deseja continuar o "
                                         "Cadastramento do mesmo?")
                              .arg(q.FieldByName(QStringLiteral("NOME")).AsString(), codigos.join(QStringLiteral(", ")));
    if (pergunta && !pergunta(texto))
        throw EAbort();
}

void ProprietariosCliente::Grava()
{
    GravaLinhas(Q_Entidade2_Proprietario);
    old_percentual = 0;
}

} // namespace torka::registry

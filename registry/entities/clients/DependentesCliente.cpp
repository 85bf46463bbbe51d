#include "registry/entities/clients/DependentesCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/clients/LinhasCliente.h"

namespace torka::registry {

DependentesCliente::DependentesCliente()
{
    Q_Dependentes.Name = QStringLiteral("Q_Dependentes");
    Q_Dependentes.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Dependentes.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, RG, CPF, DATA_NASCIMENTO, SEXO, GRAU_PARENTESCO, INATIVO, "
        "DECODE(SEXO, 'M', 'Masculino', 'F', 'Feminino') DESCRICAO_SEXO, DECODE(GRAU_PARENTESCO, 1, 'Filho(a)', 2, 'Pais', "
        "3, 'Irmão(a)', 4, 'Avós', 5, 'Neto(a)', 6, 'Sobrinho(a)', 7, 'Conjuge', 8, 'Outros') DESCRICAO_PARENTESCO FROM "
        "TORKA_FIN.DEPENDENTES WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY NOME"));
    Q_Dependentes.SetCachedUpdates(true);
    Q_Dependentes.SetUpdateObject(&Upd_Dependentes);
    Upd_Dependentes.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, RG, CPF, DATA_NASCIMENTO, SEXO, "
        "GRAU_PARENTESCO, INATIVO) VALUES (:SEQUENCIAL_DEPENDENTES, :CODIGO_CLIENTE, :NOME, :RG, :CPF, "
        "TRUNC(:DATA_NASCIMENTO), :SEXO, :GRAU_PARENTESCO, :INATIVO)"));
    Upd_Dependentes.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.DEPENDENTES SET NOME = :NOME, RG = :RG, CPF = :CPF, DATA_NASCIMENTO = TRUNC(:DATA_NASCIMENTO), "
        "SEXO = :SEXO, GRAU_PARENTESCO = :GRAU_PARENTESCO, INATIVO = :INATIVO WHERE SEQUENCIAL_DEPENDENTES = "
        ":OLD_SEQUENCIAL_DEPENDENTES"));
    Upd_Dependentes.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_FIN.DEPENDENTES WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES"));
    Q_Dependentes.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("SEQUENCIAL_DEPENDENTES")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_DEPENDENTES")));
        d.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente_);
        d.FieldByName(QStringLiteral("SEXO")).SetAsString(QStringLiteral("M"));
        d.FieldByName(QStringLiteral("GRAU_PARENTESCO")).SetValue(Variant(1));
        d.FieldByName(QStringLiteral("INATIVO")).SetValue(Variant(0));
    };
}

void DependentesCliente::Abre(double codigoCliente)
{
    codigoCliente_ = codigoCliente;
    AbreDoCliente(Q_Dependentes, QStringLiteral("CODIGO_CLIENTE"), codigoCliente);
}

void DependentesCliente::Grava()
{
    GravaLinhas(Q_Dependentes);
}

} // namespace torka::registry

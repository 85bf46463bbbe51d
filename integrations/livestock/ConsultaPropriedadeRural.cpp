#include "integrations/livestock/ConsultaPropriedadeRural.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"

namespace torka::integrations {

const QStringList& ColunasPropriedadeRural()
{
    static const QStringList colunas = {
        "ID_ENTIDADE", "DESCRICAO", "INSCRICAO_PRODUTOR", "CEP", "ENDERECO", "NUMERO", "BAIRRO", "TELEFONE", "ROTEIRO",
        "OBSERVACAO", "ALIQUOTA_FUNRURAL", "HABILITADO_UE", "CNPJ_PROPRIEDADE", "NUMERO_ADEPARA", "CAEPF", "NIRF", "INCRA",
        "CCIR", "NUMERO_MATRICULA", "AREA_PROPRIEDADE", "TIPO_ESTABELECIMENTO", "LATITUDE", "LONGITUDE",
        "MUNICIPIO_PROXIMO", "ACESSO_PROPRIEDADE", "CLASSIFICACAO_PRODUTOR", "NUMERO_CAR", "NUMERO_TITULO",
        "NUMERO_INSCRICAO_FUNDEPEC", "CURRAL_APARTACAO", "EMBARCADOURO", "CONCHOS", "INSUMOS", "SILOS",
        "MAQUINAS_EQUIPAMENTO", "DEJETOS", "SUINOCULTURA", "BRETE_CONTENTACAO", "INSTALACAO_CONFINAMENTO", "BALANCA",
        "FARMACIA_VETERINARIA", "FABRICA_RACAO", "ESCRITORIO", "COLETORES_LIXO", "AVICULTURA", "PECUARIA_CRIA",
        "PECUARIA_RECRIA", "PECUARIA_ENGORDA", "PECUARIA_LEITE", "CRIACAO_ALIMENTACAO", "TIPOS_AGUADA", "PASTAGEM",
        "TIPOS_ROCADA", "DESTINO_ANIMAL_MORTO", "DESTINO_MORTO_OUTROS"};
    return colunas;
}

ConsultaPropriedadeRural::ConsultaPropriedadeRural()
{
    Q_Propriedade.Name = QStringLiteral("Q_Propriedade");
    Q_Propriedade.SQL().SetText(QStringLiteral(
        "SELECT pr.*, e.nome pecuarista, e.tipo_entidade, pc.possui_cnpj, ci.descricao cidade, ci.uf\n"
        "FROM torka_pec.propriedade_rural pr\n"
        "JOIN torka_ven.entidade e ON e.id_entidade = pr.id_entidade\n"
        "LEFT JOIN torka_pec.pecuarista pc ON pc.id_entidade = pr.id_entidade\n"
        "LEFT JOIN torka_fin.cep c ON c.cep = pr.cep\n"
        "LEFT JOIN torka_fin.cidade ci ON ci.id_cidade = c.codigo_cidade\n"
        "WHERE pr.id_entidade = :id_entidade ORDER BY pr.id_propriedade_rural"));
    Q_Propriedade.SetCachedUpdates(true);
    QStringList colunas, valores, atribuicoes;
    for (const QString& c : ColunasPropriedadeRural()) {
        colunas << c;
        valores << u':' + c;
        atribuicoes << c + QStringLiteral(" = :") + c;
    }
    Upd_Propriedade.InsertSQL().SetText(QStringLiteral("INSERT INTO torka_pec.propriedade_rural (ID_PROPRIEDADE_RURAL, ") +
                                        colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:ID_PROPRIEDADE_RURAL, ") +
                                        valores.join(QStringLiteral(", ")) + u')');
    Upd_Propriedade.ModifySQL().SetText(QStringLiteral("UPDATE torka_pec.propriedade_rural SET ") +
                                        atribuicoes.join(QStringLiteral(", ")) +
                                        QStringLiteral(" WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL"));
    Upd_Propriedade.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM torka_pec.propriedade_rural WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL"));
    Q_Propriedade.SetUpdateObject(&Upd_Propriedade);
    Q_Propriedade.OnNewRecord = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_PEC.SQ_PROPRIEDADE_RURAL")));
    };
}

void ConsultaPropriedadeRural::Abre(double idEntidade)
{
    Q_Propriedade.Close();
    Q_Propriedade.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(idEntidade);
    Q_Propriedade.Open();
}

} // namespace torka::integrations

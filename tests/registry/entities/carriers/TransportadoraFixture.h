// The carrier's tests: the entity registry's fixture with the company's CNPJ, a person (600)
// and a company (500) entity, the lookups the carrier's checks read, and the entity editor
// loaded on one of them.
#pragma once

#include "EntidadeFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/carriers/CadastroTransportadora.h"

namespace torka::registry::testing {

inline const char* const kCadastrosTransportadora[] = {
    "UPDATE TORKA_FIS.EMPRESA SET CGC = '01.234.567/0001-95' WHERE CODIGO_EMPRESA = 1",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, NUMERO_RG, RG_INSCRICAO, CEP, "
    "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE, CELULAR, ATIVA, ID_PAIS) VALUES (600, 600, 'JOSE CAMINHONEIRO', 'F', "
    "'529.982.247-25', '12345678', 'ISENTO', '01310-100', 'AVENIDA PAULISTA', '12A', 'BELA VISTA', 'SAO PAULO', 'SP', "
    "'(44)3333-4444', '(44)99999-8888', 1, 1)",
    "UPDATE TORKA_VEN.ENTIDADE SET ID_PAIS = 1 WHERE ID_ENTIDADE = 500",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO) VALUES ('01', "
    "'OPERACAO TRIBUTAVEL', 'S')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO) VALUES ('50', "
    "'CREDITO DE ENTRADA', 'E')",
    "INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO) VALUES (31, 'CF', "
    "'CARTA FRETE')",
    "INSERT INTO TORKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'FRETES', 'R')",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
    "(4101, 'FRETES A PAGAR', 1, 1, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (77, 1, 4101, "
    "'FRETES A PAGAR')",
};

class TransportadoraTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        for (const char* sql : kCadastrosTransportadora)
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    // The entity editor loaded on the entity, as the carrier editor finds it.
    TF_Entidade2_Detalhe& Entidade(int id)
    {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(id, false);
        return *F_Entidade2_Detalhe;
    }
    static void Define(CadastroTransportadora& t, const char* coluna, const Variant& v)
    {
        t.QryTransportadora.FieldByName(QLatin1String(coluna)).SetValue(v);
    }
};

} // namespace torka::registry::testing

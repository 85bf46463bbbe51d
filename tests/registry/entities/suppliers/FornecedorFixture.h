// The supplier tests' database: the entity registry's file with one more entity (77, code 1234)
// that holds no role yet.
#pragma once

#include "EntidadeFixture.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"

namespace torka::registry::testing {

inline const char* const kNovaEntidade =
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE, CPF_CNPJ, CEP, "
    "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, ATIVA) VALUES (77, 1234, 'FRIGORIFICO SERRANO LTDA', 'SERRANO', 'J', "
    "'11.444.777/0001-61', '01310-100', 'AVENIDA PAULISTA', '20', 'BELA VISTA', 'SAO PAULO', 'SP', 1)";

inline const char* const kRetrato =
    "SELECT (SELECT COUNT(*) FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77) || ' ' || (SELECT COUNT(*) FROM "
    "TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 77 AND ID_TIPO_ENTIDADE = 13) FROM DUAL";

// Loads the entity and its supplier row, putting a missing row into insert with its defaults.
inline void AbreFornecedor(CadastroEntidade& c, CadastroFornecedor& f, int idEntidade = 77)
{
    c.Prepara(idEntidade, false);
    f.Abre();
    f.GaranteRegistro();
}

class FornecedorTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        ExecutaComoDono(QString::fromLatin1(kNovaEntidade));
    }
};

} // namespace torka::registry::testing

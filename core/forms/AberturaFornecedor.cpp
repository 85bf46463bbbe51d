#include "core/forms/AberturaFornecedor.h"

namespace torka::forms {

TelaFornecedor& AbreFornecedor()
{
    static TelaFornecedor tela;
    return tela;
}

} // namespace torka::forms

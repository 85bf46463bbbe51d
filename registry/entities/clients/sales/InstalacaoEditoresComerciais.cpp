#include "registry/entities/clients/sales/InstalacaoEditoresComerciais.h"

#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/postal/ServicoCep.h"
#include "registry/entities/clients/sales/AbaCreditoCliente.h"
#include "registry/entities/clients/sales/AbaLocaisEntrega.h"
#include "registry/entities/clients/sales/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "registry/entities/clients/sales/U_Tipo_Tabela.h"

namespace torka::registry::sales {

void InstalaEditoresComerciaisCliente()
{
    EditoresComerciais.solicitaCredito = &SolicitaCreditoCliente;
    EditoresComerciais.tiposTabela = &MostraTiposTabela;
    EditoresComerciais.consultaCep = [](const QString& cep, EnderecoCep& endereco) {
        postal::ServicoCep servico;
        const int resposta = servico.Consulta(cep);
        if (resposta == postal::CepEncontrado)
            endereco = {servico.Dados.Endereco, servico.Dados.Bairro, servico.Dados.Municipio, servico.Dados.UF};
        return resposta == postal::CepEncontrado ? 0 : resposta;
    };
    EditoresComerciais.montaAbas = [](TF_Entidade2_Cliente& cliente) {
        MontaAbaLocaisEntrega(cliente);
        MontaAbaCreditoCliente(cliente);
    };
}

void RemoveEditoresComerciaisCliente() { EditoresComerciais = {}; }

} // namespace torka::registry::sales

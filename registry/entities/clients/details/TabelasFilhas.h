// The client's child tables, each described once (see DescricaoFilha): the lists the client
// editor opens for the client's code and writes at once inside the entity editor's transaction.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"

namespace torka::registry::tabelas {

extern const DescricaoFilha Ocorrencias;      // Q_Ocorrencia
extern const DescricaoFilha EspeciesCobranca; // Q_Especie_Cobranca
extern const DescricaoFilha Instrucoes;       // Q_Instrucao_Cliente
extern const DescricaoFilha Linhas;           // Q_Cliente_Linha
extern const DescricaoFilha RestricoesSif;    // Q_RestricaoSIFCliente (of one line)
extern const DescricaoFilha Informacoes;      // Q_Entidade2_Informacao (of one supplier)
extern const DescricaoFilha Agentes;          // Q_ClienteRepresentante (active links)
extern const DescricaoFilha ContasEmpresa;    // Q_ParametroConta
extern const DescricaoFilha ContasCategoria;  // Q_CategoriaSaida
extern const DescricaoFilha Etiquetas;        // Q_Modelo_Etiqueta
extern const DescricaoFilha Categorias;       // Q_Categoria_Pedido_Cliente
extern const DescricaoFilha TabelasPreco;     // Q_TabelaPreco
extern const DescricaoFilha Secoes;           // Q_Secao
extern const DescricaoFilha Cnaes;            // Q_CNAECliente
extern const DescricaoFilha Contatos;         // qryContatoCliente
extern const DescricaoFilha Cnds;             // qryCND
extern const DescricaoFilha Bloqueios;        // Q_Bloqueio (read only)
extern const DescricaoFilha Anexos;           // the attachment list's MainTable
extern const DescricaoFilha Propriedades;     // Q_Propriedade (of the entity)

} // namespace torka::registry::tabelas

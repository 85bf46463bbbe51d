// TORKA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR(p_codigo_familia, p_codigo_fornecedor, p_codigo_grupo):
// links the supplier to the active groups of a family (0: every family; group 0: every group
// of the family) it is not linked to yet, in the caller's transaction.
#pragma once

namespace torka::registry {

void DefinePkgGrupoFornecedor();
void RemovePkgGrupoFornecedor();

} // namespace torka::registry

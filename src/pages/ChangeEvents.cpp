#include "pages/ChangeEvents.h"

namespace sparvo::ui {
namespace {

using enum FieldEvent;

constexpr MarkChangedEvent kMarkChanged[] = {
    // Common component page; the DPC job page shares txtComp
    {"txtSprCom", Change},
    {"txtComp", Change},
    {"cmbxCompMaterial", Click},
    // Common electrode page
    {"txtSprEl", Change},
    {"txtElComment", Click},
    {"cmbxElMaterial", Click},
    // Common location page
    {"txtDelta", Change},
    {"txtEndPos", Change},
    {"txtDeltaPos", Change},
    {"cmbxMTBS_Mode", Click},
    // Typing into these would otherwise be lost on a node switch: nothing else marks them.
    {"txtIniPos", Change},
    {"txtSprLoc", Change},
    {"txtElComment", Change},
    {"txtAGEl_WearFrst1", Change},
    {"txtAGEl_WearFrst2", Change},
    {"txtAGEl_WearFrst3", Change},
    {"txtAGEl_WearFrst4", Change},
    {"txtAGEl_WearLast1", Change},
    {"txtAGEl_WearLast2", Change},
    {"txtAGEl_WearLast3", Change},
    {"txtAGEl_WearLast4", Change},
    // AGIE workpiece page
    {"cmbxAGWP_QltyTrgt", Click},
    {"optAGWP_PoolFrom", Click},
    {"optAGWP_RetLvl", Click},
    {"txtAGWP_WrkPcsNum", Change},
    {"txtAGWP_DistRot", Change},
    {"txtAGWP_PoolLvl", Change},
    {"txtAGWP_RetLvlZ", Change},
    // AGIE electrode process and family
    {"cmbxAGEl_FamMirr", Click},
    {"cmbxAGEl_FamOperTp", Click},
    {"cmbxAGEl_UnderSzTp", Click},
    {"cmbxAGEl_ElecChngr", Click},
    {"cmbxAGEl_HolderTp", Click},
    {"cmbxAGEl_MultElec", Click},
    {"txtAGEl_CrossSecA", Change},
    {"txtAGEl_CrossSecB", Change},
    {"txtAGEl_CrossSecD", Change},
    {"txtAGEl_CrossSecArea", Change},
    {"txtAGEl_CrossSecFps", Change},
    {"txtAGEl_CrossSecHgt", Change},
    {"txtAGEl_CrossSecMinAngl", Change},
    // AGIE location: advanced page and bath
    {"cmbxAGEl_PlanMod", Click},
    {"cmbxAGEl_QltTrgt", Click},
    {"cmbxAGEl_EscStrategy", Click},
    {"cmbxAGEl_LowerShape", Click},
    {"cmbxAGEl_UpperShape", Click},
    {"cmbxAGEl_ShapeExeTp", Click},
    {"cmbxAGEl_SpaceTrk", Click},
    {"cmbxAGEl_WideningTp", Click},
    {"txtAGEl_DelZUp", Change},
    {"txtAGEl_Priority", Change},
    {"txtAGEl_Orbit", Change},
    {"txtAGEl_TrajPos", Change},
    {"optAGEl_PoolFrom", Click},
    {"txtAGEl_PoolLvl", Change},
    // Mitsubishi general, electrode and location pages
    {"txtMTBSWP_ProgNo", Change},
    {"txtMTBSWP_Title", Change},
    {"txtMTBSWP_Comment", Change},
    {"txtMTBSWP_Doc", Change},
    {"txtMTBSWP_Img", Change},
    {"txtMTBSWP_ElInfo", Change},
    {"txtMTBSWP_WrkPsNo", Change},
    {"txtMTBSEL_Doc", Change},
    {"txtMTBSEL_Img", Change},
    {"txtMTBSEl_Work", Change},
    {"txtMTBSEl_Holder", Change},
    {"txtMTBSEl_MPInfo", Change},
    {"txtMTBSEl_Note", Change},
    {"txtMTBSEl_BAngl", Change},
    {"txtMTBSLOC_Comment", Change},
    {"txtMTBSWP_Orbit", Change},
    {"txtMTSBLOC_Tool", Change},
    {"txtMTSBLOC_WorkOffset", Change},
    {"cmbxMTBSLOC_EPack", Click},
    {"cmbxMTBSLOC_DVal", Click},
    {"cmbxMTBSWP_MCode", Click},
    // Saved with the page like the rest, so an edit of them alone must not be lost.
    {"txtMTBSEl_StrtDepth", Change},
    {"txtMTBSEl_CAngl", Change},
    // Ingersoll workpiece, electrode and location pages
    {"cmbxIngr_Locality", Click},
    {"cmbxIngr_QltyTrgt", Click},
    {"txtIngrFileName", Change},
    {"txtIngr_Tech", Change},
    {"txtIngr_WPPosLst", Change},
    {"txtIngrElec", Change},
    {"txtIngrUnderSz", Change},
    {"txtIngr_SeqNo", Change},
    {"txtINGR_CrossSecArea", Change},
    {"txtIngr_ElcLen", Change},
    {"txtIngr_TipAngl", Change},
    {"txtIngr_TprAngt", Change},
    {"cmbxIngr_Biting", Click},
    {"txtIngr_ISO", Change},
    {"txtIngr_Rot_C", Change},
    // Makino electrode and location pages
    {"cmbMakElReduc", Click},
    {"txtMakLocComment", Change},
    // Charmilles location page, DPC shape page and the customize choice
    {"chkCharm", Click},
    {"cmbCharm", Click},
};

}  // namespace

std::span<const MarkChangedEvent> MarkChangedEvents() {
  return kMarkChanged;
}

}  // namespace sparvo::ui

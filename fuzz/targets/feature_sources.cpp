// Feature database configuration: SDF text read into a database twice (the second reading keeps
// what is unchanged), a block loaded through whatever loaders came of it, then disposal. The
// loaders are the test source, so the loaders' shared keys ("includes", "visibility", ...) and
// the database's own ("featureSources", "sourceOrder", "coreTransformation", "typeModel") are
// read from the input. A bad value must end as the runtime's Exception or a logged source.
#include <string>

#include "debug/Debug.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/SdfInput.h"
#include "support/SdfValues.h"
#include "support/TestFeatureLoader.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
using com::kest::sdf::SDFNodePtr;

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    com::kest::debug::Debug::level = 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SDFNodePtr tree;
    if (!velmo::fuzz::readTextSdf(text, tree)) return 0;
    // The test source's class is linked in and registered.
    velmo::test::TestFeatureLoader::classInfo();
    const feature::FeatureDatabasePtr db(new feature::FeatureDatabase());
    try {
        db->init(tree, {});
        db->init(tree, {});
        const feature::loader::FeatureLoadRequestPtr r(new feature::loader::FeatureLoadRequest());
        r->type = velmo::test::s("road");
        r->ppu = 1.0;
        db->load(feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock(r)));
    } catch (const lang::ExceptionPtr&) {
    }
    db->dispose();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    const std::string loader = "class = \"velmo.test.TestFeatureLoader\" features = { road = \"2\" } ";
    for (const std::string& t : {
             "featureSources = { A = { " + loader + "} B = { " + loader + "includes = [ \"r*\" ] } }",
             "sourceOrder = [ \"B\" \"A\" ] featureSources = { A = { " + loader + "} C = { " + loader +
                 "} B = { " + loader + "visibility = \"0.5,*\" } }",
             std::string("featureSources = { bad = { class = \"no.such.Loader\" } text = \"x\" }"),
             "featureSources = { A = { " + loader + "excludes = [ [ \"x\" ] ] initBoundingBox = { minX = \"1\" } } }",
             "coreTransformation = { type = \"noop\" } typeModel = { } featureSources = { A = { " + loader +
                 "enableTiledRequests = \"true\" dataBox = { minX = \"0\" minY = \"0\" width = \"2\" height = \"2\" } } }",
             "featureSources = { A = { " + loader + "throw = \"import\" } }",
         }) {
        seeds.add(t);
    }
}

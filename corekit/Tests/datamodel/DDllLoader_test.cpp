/*
 * Checks how loaders share a library: copies of one loader hold a single reference between them,
 * while a loader built from the name holds its own. The module loader adds the library's own
 * module object, and the version reader takes its strings through such a module. Loaders live in
 * inner scopes, so their destructors have run before loaded() and attached() look at what is left.
 * The first test needs the library to be absent from the process when it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DDllLoader.h"
#include "DProjectRCVersion.h"
#include "owl/module.h"
#include "win32/module.h"

namespace {
const char kResources[] = "corekittestres.DLL";
// GetModuleHandleA adds no reference, so asking does not keep the library loaded.
bool loaded() { return GetModuleHandleA(kResources) != nullptr; }
// The library's module object exists from its load to its unload.
bool attached() {
  for (TModule* m = TModule::NextModule(); m; m = TModule::NextModule(m))
    if (std::string(m->GetName()) == "corekittestres") return true;
  return false;
}
}  // namespace

TEST(DDllLoader, LoadsAndFreesWithTheLastCopy) {
  ASSERT_FALSE(loaded());
  {
    auto first = std::make_unique<DDllLoader>(kResources);
    ASSERT_TRUE(first->Valid());
    EXPECT_EQ(first->GetDllName(), kResources);
    EXPECT_EQ(first->GetHandle(), GetModuleHandleA(kResources));
    auto copy = std::make_unique<DDllLoader>(*first);
    DDllLoader other(kResources);  // a loader of its own on the same library
    DDllLoader assigned("nosuchlibrary.DLL");
    // From here first, copy and assigned share one reference, and other holds a second one.
    assigned = *copy;
    EXPECT_TRUE(assigned.Valid());
    EXPECT_EQ(assigned.GetHandle(), first->GetHandle());
    // Two of the three sharers go, which must not free anything: assigned still needs the library.
    first.reset();
    copy.reset();
    EXPECT_TRUE(loaded());
    // The last sharer lets go here, by taking over the state of a failed load.
    assigned = DDllLoader("nosuchlibrary.DLL");
    EXPECT_FALSE(assigned.Valid());
    // The copies gave back one reference between them: the other loader's is still held.
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(other.Valid());
  }
  EXPECT_FALSE(loaded());
}

TEST(DDllLoader, MissingLibraryIsInvalidAndFreesNothing) {
  // Held for the whole test, so that the last check can tell whether the failed loaders freed a
  // library that was not theirs.
  DDllLoader held(kResources);
  {
    DDllLoader missing("nosuchlibrary.DLL");
    EXPECT_FALSE(missing.Valid());
    EXPECT_EQ(missing.GetHandle(), nullptr);
    EXPECT_EQ(missing.GetDllName(), "nosuchlibrary.DLL");
    DOwlDllLoader owl("nosuchlibrary.DLL");
    EXPECT_FALSE(owl.Valid());
  }
  EXPECT_TRUE(loaded());
}

TEST(DOwlDllLoader, BindsOrdinalThreeAndReadsStringsThroughTheModule) {
  for (int round = 0; round < 2; ++round) {  // a second load after the library was freed works the same
    DOwlDllLoader loader(kResources);
    ASSERT_TRUE(loader.Valid());
    TModule& module = loader;
    EXPECT_STREQ(module.GetName(), "corekittestres");
    EXPECT_EQ(module.GetHandle(), loader.GetHandle());
    EXPECT_EQ(module.LoadString(5825), "Lumivest");
    // Seven letters and the terminator fill the buffer exactly. The returned count leaves the
    // terminator out.
    char text[8];
    EXPECT_EQ(module.LoadString(6020, text, sizeof text), 7);
    EXPECT_STREQ(text, "Creatio");
    DOwlDllLoader copy(loader);
    EXPECT_TRUE(copy.Valid());
    // Compares addresses: a copied loader must lead to the same module object, not to a second
    // one.
    EXPECT_EQ(&static_cast<TModule&>(copy), &module);
    EXPECT_TRUE(attached());
  }
  EXPECT_FALSE(loaded());
  EXPECT_FALSE(attached());
}

TEST(DOwlDllLoader, LibraryWithoutOrdinalThreeIsInvalid) {
  DOwlDllLoader loader("plnowl.DLL");  // loads, but exports no module pointer
  // A handle is not enough for Valid() here: the module pointer must have been found too.
  EXPECT_NE(loader.GetHandle(), nullptr);
  EXPECT_FALSE(loader.Valid());
}

TEST(DProjectRCVersion, ReadsTheVersionStringsOfTheModule) {
  DOwlDllLoader loader(kResources);
  ASSERT_TRUE(loader.Valid());
  DProjectRCVersion version(&static_cast<TModule&>(loader));
  struct Case {
    // A pointer to member lets one loop call the four getters, which share this signature.
    bool (DProjectRCVersion::*get)(char*&) const;
    const char* text;  // null: the string is missing
  };
  const Case cases[] = {{&DProjectRCVersion::GetProductName, "Plenora"},
                        {&DProjectRCVersion::GetProductVersion, "34.00"},
                        {&DProjectRCVersion::GetCopyright, "Copyright Tallmere"},
                        {&DProjectRCVersion::GetDebug, nullptr}};
  for (const Case& c : cases) {
    char* out = nullptr;
    EXPECT_EQ((version.*c.get)(out), c.text != nullptr);
    if (c.text) {
      EXPECT_STREQ(out, c.text);
    }
  }
}

TEST(DProjectRCVersion, ModuleWithoutVersionAnswersFalse) {
  DDllLoader owl("plnowl.DLL");
  ASSERT_TRUE(owl.Valid());
  // Built on the handle that owl holds. Being declared later, the module is destroyed before owl
  // gives the library back.
  TModule plain("plnowl", owl.GetHandle());
  DProjectRCVersion none(&plain);
  DProjectRCVersion null(nullptr);
  // A module without version strings and a null module must behave alike: false, with the caller's
  // pointer left as it was.
  for (const DProjectRCVersion* v : {&none, &null}) {
    char* out = nullptr;
    EXPECT_FALSE(v->GetProductName(out));
    EXPECT_FALSE(v->GetProductVersion(out));
    EXPECT_FALSE(v->GetCopyright(out));
    EXPECT_FALSE(v->GetDebug(out));
    EXPECT_EQ(out, nullptr);
  }
}

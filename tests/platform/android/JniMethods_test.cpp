/*
 * Checks the C++ tables of Java method names and signatures against the compiled host classes. The
 * javap tool lists each class named by the class table, readJavap turns that text into a map from
 * class to method to descriptor and flags, and the tests compare the table rows with it. Natives
 * are compared both ways, so a row without a Java declaration fails, and so does a declaration
 * without a row. A separate test covers how a package root is joined to a class path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "platform/android/JniMethods.h"

namespace {

struct JavaMethod {
    std::string descriptor;
    bool isStatic = false;
    bool isNative = false;
};
// Class path ("Tools/FunctionLibrary") -> method name -> what javap says of it.
using JavaClasses = std::map<std::string, std::map<std::string, JavaMethod>>;

// Reads `javap -s -p` of the host stand-ins: a member line ("public static native void
// onImageSaved(java.lang.String);") followed by its "descriptor: (Ljava/lang/String;)V" line.
JavaClasses readJavap() {
    std::string command = std::string("'") + BRAMBLETON_JAVAP + "' -s -p -cp '" + BRAMBLETON_HOST_STUBS_JAR + "'";
    for (std::size_t i = 0; i < kJniClassCount; ++i) {
        // The table holds "Tools/FunctionLibrary", while javap is given "Tools.FunctionLibrary".
        std::string name = jniClassPath(static_cast<JniClass>(i));
        for (char& c : name) {
            c = c == '/' ? '.' : c;
        }
        command += " " + name;
    }
    JavaClasses classes;
    // Error text is merged into the output, so that the exit status check below can show why javap
    // failed.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return classes;
    }
    std::string output;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, read);
    }
    // Read to the end first, then closed: pclose waits for the command and returns its status,
    // which is non-zero when javap reports an error.
    EXPECT_EQ(::pclose(pipe), 0) << output;

    std::istringstream lines(output);
    std::string line;
    std::string currentClass;
    std::string member;
    while (std::getline(lines, line)) {
        const std::size_t classWord = line.find("class ");
        // Class headers start at column 0 and members are indented by two spaces, so "class "
        // inside a member line is not taken for a header.
        if (line.rfind("  ", 0) != 0 && classWord != std::string::npos) {
            // Skips the 6 characters of "class " and cuts at the next space or brace: "public
            // class Tools.FunctionLibrary {" gives "Tools.FunctionLibrary", then turned back to
            // slashes to match the tables.
            currentClass = line.substr(classWord + 6);
            currentClass = currentClass.substr(0, currentClass.find_first_of(" {"));
            for (char& c : currentClass) {
                c = c == '.' ? '/' : c;
            }
            continue;
        }
        const std::size_t descriptor = line.find("descriptor: ");
        if (descriptor != std::string::npos) {
            // Fields have a descriptor line too, but no parenthesis in their member line, so they
            // are passed over.
            const std::size_t open = member.find('(');
            if (open != std::string::npos) {
                // The name lies between the last space before "(" and the "(" itself: "void
                // onImageSaved(java.lang.String);" gives "onImageSaved".
                const std::size_t nameStart = member.rfind(' ', open) + 1;
                JavaMethod& method = classes[currentClass][member.substr(nameStart, open - nameStart)];
                // 12 is the length of "descriptor: ".
                method.descriptor = line.substr(descriptor + 12);
                // The spaces on both sides match the modifier as a whole word, not a part of a
                // longer name.
                method.isStatic = member.find(" static ") != std::string::npos;
                method.isNative = member.find(" native ") != std::string::npos;
            }
            continue;
        }
        // Kept for the next line, because the descriptor that completes a member follows it.
        member = line;
    }
    return classes;
}

}  // namespace

TEST(JniMethods, EveryMethodTheGameCallsAndEveryNativeItRegistersMatchesJavapOfTheHostClasses) {
    const JavaClasses classes = readJavap();
    ASSERT_FALSE(classes.empty());

    for (std::size_t i = 0; i < kJniMethodCount; ++i) {
        const JniMethodEntry& row = jniMethodEntry(static_cast<JniMethod>(i));
        SCOPED_TRACE(std::string(jniClassPath(row.owner)) + "." + row.name);
        const auto owner = classes.find(jniClassPath(row.owner));
        // ASSERT, not EXPECT: the iterator is dereferenced next and must not be the end.
        ASSERT_NE(owner, classes.end());
        const auto method = owner->second.find(row.name);
        ASSERT_NE(method, owner->second.end());
        EXPECT_EQ(method->second.descriptor, row.signature);
        EXPECT_TRUE(method->second.isStatic);
        EXPECT_FALSE(method->second.isNative);
    }

    std::size_t nativeCount = 0;
    const JniNativeEntry* natives = jniNativeEntries(nativeCount);
    // Collected for the reverse check below, keyed in the same "Class.name" form that the loop
    // over the declared classes builds.
    std::map<std::string, std::string> registered;  // "Class.name" -> signature
    for (std::size_t i = 0; i < nativeCount; ++i) {
        const JniNativeEntry& row = natives[i];
        registered[std::string(jniClassPath(row.owner)) + "." + row.name] = row.signature;
        SCOPED_TRACE(std::string(jniClassPath(row.owner)) + "." + row.name);
        EXPECT_NE(row.function, nullptr);
        const auto owner = classes.find(jniClassPath(row.owner));
        ASSERT_NE(owner, classes.end());
        const auto method = owner->second.find(row.name);
        ASSERT_NE(method, owner->second.end());
        EXPECT_EQ(method->second.descriptor, row.signature);
        EXPECT_TRUE(method->second.isStatic && method->second.isNative);
    }
    // And the other way: no native the host declares is left unregistered.
    for (const auto& [className, methods] : classes) {
        for (const auto& [name, method] : methods) {
            if (method.isNative) {
                const auto found = registered.find(className + "." + name);
                EXPECT_TRUE(found != registered.end() && found->second == method.descriptor)
                    << className << "." << name << method.descriptor << " is declared but not registered";
            }
        }
    }
}

// Dots, slashes and a trailing slash in the root must lead to the same name, and an empty root
// must add no leading slash.
TEST(JniMethods, ThePackageRootIsPrefixedInEitherSpelling) {
    const struct {
        const char* root;
        const char* expected;
    } cases[] = {
        {"", "AdSdk/AdSdk"},
        {"com/example/game", "com/example/game/AdSdk/AdSdk"},
        {"com.example.game", "com/example/game/AdSdk/AdSdk"},
        {"com/example/game/", "com/example/game/AdSdk/AdSdk"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(jniClassName(JniClass::AdSdk, item.root), item.expected) << item.root;
    }
    EXPECT_STREQ(jniDefaultPackageRoot(), BRAMBLETON_JNI_PACKAGE_ROOT);
}
